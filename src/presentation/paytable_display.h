#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "machine_data/machine_data.h"

namespace bv {

/// One place of a combination as a player reads it: a symbol, alternatives side by side, or
/// any symbol at all.
struct PaytableCell {
    SymbolMask symbols = 0;  ///< the symbols that may stand here (blank included where it may)
    bool any = false;        ///< any symbol or a blank: drawn as the word "ANY"
    int times = 1;           ///< how many reels this cell stands for (alternatives shown once)
    friend bool operator==(const PaytableCell&, const PaytableCell&) = default;
};

/// A combination: its cells left to right and the words under them ("ANY ORDER").
struct PaytableLine {
    std::vector<PaytableCell> cells;
    std::string caption;
};

/// A paying row of the paytable as the paytable page shows it.
struct PaytableEntry {
    std::size_t rowIndex = 0;  ///< index into MachineData::rows
    /// The combinations that pay this, read from the lines the row's condition accepts: one,
    /// or a few alternatives paying the same. Empty when they do not read as a combination;
    /// the page then shows the row's name.
    std::vector<PaytableLine> lines;
};

/// The paying rows of a machine in evaluation order: every row that pays more than nothing
/// or opens the bonus wheel and that some line of the strips can match. A row's combination
/// is read from the set of symbol lines its condition accepts over the symbols each reel can
/// show (not from the condition's text), so it cannot say something the evaluator does not do.
[[nodiscard]] std::vector<PaytableEntry> paytableEntries(const MachineData& data);

/// The combination of the lines a condition accepts, as PaytableEntry::lines: `reach[r]` is
/// what reel r can show. Empty when the set does not read as a combination.
[[nodiscard]] std::vector<PaytableLine> describeLines(const std::vector<SymbolLine>& lines,
                                                      const std::array<SymbolMask, 3>& reach);

/// What a row pays at `bet` in words: "7,500" for a plain row (pays x bet, grouped), "10 × M × P"
/// for a row paying a product of factor tables (its multiple x bet, then the tables' names),
/// "BONUS WHEEL" for a wheel row.
[[nodiscard]] std::string payText(const MachineData& data, const PaytableRow& row, double bet);

/// The factor tables that some paying row uses, in the machine's order.
[[nodiscard]] std::vector<std::size_t> usedFactorTables(const MachineData& data);

/// A factor table's name as the page prints it ("P" for "p").
[[nodiscard]] std::string factorName(const FactorTable& table);

}  // namespace bv
