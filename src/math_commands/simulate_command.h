#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace bv {

/// `math simulate MACHINE --spins N [--seed S] [--bet B] [--threads T] [--plinko play|close]`:
/// plays N spins of the machine's real scene and controllers headless, in fast-forward
/// virtual time, pressing whatever the spins open (the bonus wheel, its popup, a level-up
/// popup), and prints the measured return, hit frequency and volatility with 95 %
/// confidence intervals. Plinko panels are closed unplayed unless `--plinko play`: then each
/// ball falls from a drop point chosen at random and its return is reported apart from the
/// base game's, and together with it per credit staked.
int runSimulateCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

}  // namespace bv
