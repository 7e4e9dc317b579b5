#pragma once
#include <array>
#include <cstdint>

#include "machine_data/machine_data.h"

namespace bv {

/// What the paytable makes of three stop indexes.
struct Evaluation {
    std::array<double, 3> stops{};  ///< after the nudge
    int row = 0;                    ///< the paytable's row number, 1-based
    int entry = 0;                  ///< index of that row in MachineData::rows
    std::int64_t pays = 0;          ///< multiple of the bet
    bool wheel = false;             ///< opens the bonus wheel
    bool coin = false;              ///< starts the coin burst
    bool overlay = false;           ///< starts the big-win overlay
    std::array<int, 3> ids{};       ///< picture numbers for the symbol highlight
    /// Reels to highlight; all false when the row pays nothing (no highlight is shown then).
    std::array<bool, 3> highlight{};
};

/// The stops of a line after the nudge, what they read as, and their picture numbers.
struct ReadLine {
    std::array<double, 3> stops{};
    std::array<double, 3> mapped{};
    SymbolLine symbols{};
    std::array<int, 3> ids{};
};

/// Nudge and map three stop indexes. Each must satisfy isStopOnStrip.
ReadLine readLine(const MachineData& data, const std::array<double, 3>& stops);

/// Index in data.rows of the first row whose condition holds for the line, or -1.
int firstMatchingRow(const MachineData& data, const SymbolLine& symbols);

/// The highlight choice for a paying line.
std::array<bool, 3> highlightChoice(const MachineData& data, const ReadLine& line);

/// The readable evaluation: read the line, walk the rows, first match wins. Throws
/// std::out_of_range for a stop off the strip and MachineDataError when no row matches.
Evaluation evaluateByRows(const MachineData& data, double s1, double s2, double s3);

/// Fills data.outcomes by running evaluateByRows over every triple of draw values; throws
/// MachineDataError naming a triple that no row matches or whose values do not fit.
void buildOutcomeTable(MachineData& data);

/// The same answer as evaluateByRows, read from data.outcomes in a few nanoseconds. Throws
/// std::out_of_range for a stop that is not a multiple of 0.5 on the strip.
Evaluation evaluate(const MachineData& data, double s1, double s2, double s3);

}  // namespace bv
