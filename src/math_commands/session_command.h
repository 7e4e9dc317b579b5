#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace bv {

/// `math session MACHINE --balance B --bet X --spins N --players P [--seed S] [--threads T]
/// [--format text|json]`: how long a balance lasts. P players each start with B credits and
/// play N spins at the bet X, one of the bets the machine's ladder starts with; each spin
/// pays X and credits a win drawn from the exact law of the base game's outcomes (the par
/// sheet's lines and the wheel's prizes), until the balance cannot pay the next bet. Prints
/// the end balance's mean, deviation and percentiles, the share ending above B, the chance
/// of going broke and the median spins until broke. The same seed gives the same figures
/// whatever the thread count.
int runSessionCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

}  // namespace bv
