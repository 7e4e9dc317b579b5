#pragma once
#include <iosfwd>

namespace bv {

/// What `math plinko` prints, as text or as JSON: a ball from every drop point of the plinko
/// board at every drawn offset, each in a fresh panel of the flagship's scene under real
/// physics (fast-forward virtual time). Returns the command's exit status (1 when a ball
/// reached no pocket). The page's test hook prints the same from the page's physics.
int printPlinkoBoard(bool json, std::ostream& out, std::ostream& err);

}  // namespace bv
