/*
 * Works out what three stops pay, in two ways that must agree. The slow way nudges the stops,
 * reads their symbols off the strips, takes the first row whose condition holds and multiplies its
 * pay by its factor tables. buildOutcomeTable runs that over each triple of draw values and packs
 * the answers into data.outcomes, which evaluate then only indexes and unpacks. The table must
 * therefore be built before evaluate is called, and built again after a change to the data it was
 * made from.
 */
#include "machine_data/paytable_evaluator.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "machine_data/reel_rules.h"

namespace bv {

namespace {

// The symbol number must be below the mask's 32 bits, as a wider shift is undefined.
bool hasSymbol(SymbolMask mask, SymbolId symbol) { return ((mask >> symbol) & 1u) != 0; }

std::string stopText(double stop) {
    std::string text = std::to_string(stop);
    // std::to_string writes six decimals: "6.500000" becomes "6.5", and "10.000000" becomes "10."
    // and then "10". The point keeps the zeros before it from being cut.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string lineText(const ReadLine& line) {
    return stopText(line.stops[0]) + ", " + stopText(line.stops[1]) + ", " + stopText(line.stops[2]);
}

/// The factor a table gives the line: the first reel showing a member, or every such reel's
/// multiplied together. A row that names the table on a line without a member is a fault of
/// the machine's data, refused when the outcome table is built.
std::int64_t factorOf(const MachineData& data, const FactorTable& table, const PaytableRow& row, const ReadLine& line) {
    std::int64_t product = 1;
    bool found = false;
    for (SymbolId s : line.symbols) {
        const std::int64_t f = table.value[s];
        // A factor of 0 marks a symbol that is not a member of the table.
        if (f == 0) continue;
        if (!table.eachReel) return f;
        // With factors 2, 0 and 3 on the reels, an eachReel table gives 6; any other table has
        // already returned 2.
        product *= f;
        found = true;
    }
    if (!found) {
        throw MachineDataError(data.source + ": row " + std::to_string(row.number) + " \"" + row.name +
                               "\": stops " + lineText(line) + " show no symbol of the factor table \"" + table.name +
                               "\"");
    }
    return product;
}

std::int64_t rowPays(const MachineData& data, const PaytableRow& row, const ReadLine& line) {
    std::int64_t pays = row.pays;
    // A row may name several tables and their factors multiply together; a row that names none
    // pays its plain amount.
    for (int t : row.factors) pays *= factorOf(data, data.factors[static_cast<std::size_t>(t)], row, line);
    return pays;
}

// Being noreturn, it lets callers go on as if the stop were good. Being cold and not inlined, it
// keeps the building of the message out of their code.
[[noreturn, gnu::noinline, gnu::cold]] void offStrip(double stop) {
    throw std::out_of_range("stop " + stopText(stop) + " is not a multiple of 0.5 on the strip");
}

// Position of a stop among the draw values (0 for the lowest). Stops are exact halves (a
// float holds them exactly), so anything else is off the strip.
int drawPosition(const MachineData& data, double stop) {
    // draw.first counts in half steps: if it is 0, stop 6.5 is at position 13.
    const double t = stop * 2.0 - data.draw.first;
    // Written as a negated test so that a NaN, which fails every comparison, is refused too, and
    // before the cast to int.
    if (!(t >= 0 && t < data.draw.count)) offStrip(stop);
    const int p = static_cast<int>(t);
    // Stop 6.25 with a first value of 0 gives 12.5, which the cast cuts to 12, so the two differ.
    if (p != t) offStrip(stop);
    return p;
}

template <typename Int>
Int narrow(long long value, const MachineData& data, const std::string& what) {
    // Checked before the cast, which would otherwise wrap silently. The limits of the types used
    // here all fit in long long.
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max()) {
        throw MachineDataError(data.source + ": " + what + " " + std::to_string(value) + " is too large");
    }
    return static_cast<Int>(value);
}

}  // namespace

ReadLine readLine(const MachineData& data, const std::array<double, 3>& stops) {
    ReadLine line;
    for (std::size_t r = 0; r < 3; ++r) {
        if (!isStopOnStrip(data, stops[r])) offStrip(stops[r]);
        const double stop = nudgedStop(data, stops[r]);
        line.stops[r] = stop;
        const int half = halfStepsOf(stop);
        // Compared with 0 and not with 1, because the remainder of a negative odd number is -1.
        if (half % 2 != 0) {  // between two symbols
            line.mapped[r] = stop;
            line.symbols[r] = kBlankSymbol;
            line.ids[r] = static_cast<int>(stop);  // cut toward zero: 6.5 shows picture 6
            continue;
        }
        const std::vector<StripStop>& strip = data.strips[r];
        // Strips hold whole stops only, so 14 half steps are entry 7.
        const auto index = static_cast<std::size_t>(half / 2);
        // This tests the nudged stop, the one that indexes the strip; the check above saw the stop
        // as it was given.
        if (half < 0 || index >= strip.size()) offStrip(stop);
        line.mapped[r] = strip[index].mapped;
        line.symbols[r] = strip[index].symbol;
        line.ids[r] = strip[index].id;
    }
    return line;
}

int firstMatchingRow(const MachineData& data, const SymbolLine& symbols) {
    // Row order is part of the paytable: a general row such as "any" hides every row after it, so
    // narrower ones must come first.
    for (std::size_t i = 0; i < data.rows.size(); ++i) {
        if (data.rows[i].when.test(symbols)) return static_cast<int>(i);
    }
    return -1;
}

std::array<bool, 3> highlightChoice(const MachineData& data, const ReadLine& line) {
    const HighlightChoice& choice = data.highlight;
    const SymbolLine& s = line.symbols;
    const bool threeAlike = s[0] == s[1] && s[1] == s[2];
    const bool partial = hasSymbol(choice.partialWhenAny, s[0]) || hasSymbol(choice.partialWhenAny, s[1]) ||
                         hasSymbol(choice.partialWhenAny, s[2]);
    // The choice reel by reel is made only when the symbols differ and at least one of them is in
    // partialWhenAny.
    if (choice.alwaysAll || threeAlike || !partial) return {true, true, true};
    std::array<bool, 3> lit{};
    for (std::size_t r = 0; r < 3; ++r) {
        // A reel is lit by its symbol or by its nudged stop, each judged by that reel's own lists.
        lit[r] = hasSymbol(choice.litSymbols[r], s[r]) || choice.litStops[r].contains(line.stops[r]);
    }
    return lit;
}

Evaluation evaluateByRows(const MachineData& data, double s1, double s2, double s3) {
    const ReadLine line = readLine(data, {s1, s2, s3});
    const int entry = firstMatchingRow(data, line.symbols);
    if (entry < 0) {
        // The message gives the stops as passed in, before the nudge.
        throw MachineDataError(data.source + ": no paytable row matches stops " + stopText(s1) + ", " +
                               stopText(s2) + ", " + stopText(s3));
    }
    const PaytableRow& row = data.rows[static_cast<std::size_t>(entry)];
    Evaluation e;
    e.stops = line.stops;
    e.row = row.number;
    e.entry = entry;
    e.pays = rowPays(data, row, line);
    e.wheel = row.wheel;
    e.coin = showsCoin(row.mark);
    e.overlay = showsOverlay(row.mark);
    e.ids = line.ids;
    if (e.pays > 0) e.highlight = highlightChoice(data, line);
    return e;
}

void buildOutcomeTable(MachineData& data) {
    const auto n = static_cast<std::size_t>(data.draw.count);
    // Starts from cleared entries, since the lit flags below are added to what is already there.
    data.outcomes.assign(n * n * n, PackedOutcome{});
    // The inverse of drawPosition: position p back to its stop.
    const auto stopAt = [&](std::size_t p) { return (data.draw.first + static_cast<int>(p)) * 0.5; };
    for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = 0; b < n; ++b) {
            for (std::size_t c = 0; c < n; ++c) {
                const Evaluation e = evaluateByRows(data, stopAt(a), stopAt(b), stopAt(c));
                // The positions are the digits of a number in base n, reel 1 first: with n = 10,
                // positions 1, 2 and 3 give entry 123. evaluate must use the same order.
                PackedOutcome& out = data.outcomes[(a * n + b) * n + c];
                // The target is unsigned, so a negative pay is refused as well.
                out.pays = narrow<std::uint32_t>(e.pays, data, "pays");
                out.entry = narrow<std::uint16_t>(e.entry, data, "row count");
                out.row = narrow<std::uint16_t>(e.row, data, "row number");
                out.flags = static_cast<std::uint8_t>((e.wheel ? PackedOutcome::kWheelFlag : 0) |
                                                      (e.coin ? PackedOutcome::kCoinFlag : 0) |
                                                      (e.overlay ? PackedOutcome::kOverlayFlag : 0));
                for (std::size_t r = 0; r < 3; ++r) {
                    // Half steps keep the stop a whole number; a signed byte reaches 127 of them,
                    // which is stop 63.5.
                    out.nudgedHalfSteps[r] = narrow<std::int8_t>(halfStepsOf(e.stops[r]), data, "stop");
                    out.ids[r] = narrow<std::int8_t>(e.ids[r], data, "picture number");
                    // Reels 1 to 3 take three neighbouring bits, starting at kLitFlag.
                    if (e.highlight[r]) out.flags = static_cast<std::uint8_t>(out.flags | (PackedOutcome::kLitFlag << r));
                }
            }
        }
    }
}

Evaluation evaluate(const MachineData& data, double s1, double s2, double s3) {
    const auto n = static_cast<std::size_t>(data.draw.count);
    const std::size_t index =
        (static_cast<std::size_t>(drawPosition(data, s1)) * n + static_cast<std::size_t>(drawPosition(data, s2))) * n +
        static_cast<std::size_t>(drawPosition(data, s3));
    // drawPosition has already refused bad stops, so an index past the end means that the table is
    // empty or was built for fewer draw values.
    if (index >= data.outcomes.size()) throw std::logic_error(data.name + ": outcome table not built");
    const PackedOutcome& out = data.outcomes[index];
    Evaluation e;
    e.row = out.row;
    e.entry = out.entry;
    e.pays = out.pays;
    e.wheel = (out.flags & PackedOutcome::kWheelFlag) != 0;
    e.coin = (out.flags & PackedOutcome::kCoinFlag) != 0;
    e.overlay = (out.flags & PackedOutcome::kOverlayFlag) != 0;
    for (std::size_t r = 0; r < 3; ++r) {
        // Undoes the packing: 13 half steps are stop 6.5 again.
        e.stops[r] = out.nudgedHalfSteps[r] * 0.5;
        e.ids[r] = out.ids[r];
        e.highlight[r] = (out.flags & (PackedOutcome::kLitFlag << r)) != 0;
    }
    return e;
}

}  // namespace bv
