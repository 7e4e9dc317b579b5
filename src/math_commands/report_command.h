#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace bv {

/// `math report MACHINE|FILE.json [--bet B] [--out FILE.html] [--balance B] [--spins N]
/// [--players P] [--seed S] [--threads T]`: one self-contained HTML page of the machine's
/// maths at each bet of the ladder it starts with (or the one --bet), switchable in the
/// page: the par sheet's summary and its rows, the rows' shares of the return, the law of
/// one spin's win, the 95 % RTP band from 10^3 to 10^7 spins with short simulation runs
/// through the real controllers, a bankroll fan of P sessions of N spins from a balance of
/// B, and the plinko board. FILE.html defaults to MACHINE.html in the current folder.
///
/// `math report --all [--out DIR] [...]`: every machine of the asset folder, each on its own
/// page DIR/MACHINE.html, and DIR/index.html comparing them and linking to each. DIR
/// defaults to "report" and is made when missing.
///
/// A page is written whole or not at all (a file beside it, renamed over it at the end).
/// Returns 0; 2 for bad arguments or an output that cannot be written; 1 for a machine file
/// that cannot be used or a program built without the chart library (the message names
/// scripts/setup.sh).
int runReportCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

}  // namespace bv
