#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace bv {

/// `math plinko [--format text|json]`: drops a ball from every drop point of the plinko
/// board at every drawn offset, in the real panel under real physics (fast-forward virtual
/// time), and prints where each lands, how often each pocket is reached and the expected
/// return per bet, overall (drop points equally likely) and for each drop point.
int runPlinkoCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

}  // namespace bv
