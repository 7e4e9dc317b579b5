#include "presentation/paytable_display.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <cctype>
#include <map>
#include <numeric>
#include <set>

#include "machine_data/paytable_evaluator.h"
#include "player/number_format.h"

namespace bv {

namespace {

constexpr const char* kTimes = " \xC3\x97 ";  // " × "

bool has(SymbolMask mask, SymbolId s) { return ((mask >> s) & 1u) != 0; }
SymbolMask bit(SymbolId s) { return SymbolMask{1} << s; }
int members(SymbolMask mask) { return std::popcount(mask); }

using LineSet = std::set<SymbolLine>;

/// How the symbols standing in one slot's places relate to each other.
enum class Rule { Free, Different, Alike, Mixed };

/// `n` places of a group, each showing a member of `mask`, under `rule`.
struct Slot {
    SymbolMask mask = 0;
    int n = 1;
    Rule rule = Rule::Free;
    bool any = false;
};

/// The reels whose symbols trade places, and what stands on them.
struct Group {
    std::vector<int> reels;
    std::array<SymbolMask, 3> reach{};
};

bool reachable(const Group& g, const SymbolLine& line) {
    for (int r : g.reels)
        if (!has(g.reach[static_cast<std::size_t>(r)], line[static_cast<std::size_t>(r)])) return false;
    return true;
}

bool ruleHolds(Rule rule, const std::vector<SymbolId>& values) {
    const bool allEqual = std::all_of(values.begin(), values.end(), [&](SymbolId v) { return v == values.front(); });
    switch (rule) {
    case Rule::Free: return true;
    case Rule::Alike: return allEqual;
    case Rule::Mixed: return !allEqual;
    case Rule::Different: {
        std::vector<SymbolId> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
    }
    }
    return false;
}

/// Every line of the group's reels the slots allow, in any order of the places.
LineSet generate(const Group& g, const std::vector<Slot>& slots) {
    std::vector<int> places;  // a slot index per place
    for (std::size_t s = 0; s < slots.size(); ++s) places.insert(places.end(), static_cast<std::size_t>(slots[s].n), static_cast<int>(s));
    LineSet out;
    if (places.size() != g.reels.size()) return out;
    std::sort(places.begin(), places.end());
    do {
        // Walk every choice of symbols for this placement.
        SymbolLine line{};
        std::vector<int> at(places.size(), 0);  // position in the candidate list per place
        std::vector<std::vector<SymbolId>> candidates(places.size());
        bool empty = false;
        for (std::size_t p = 0; p < places.size(); ++p) {
            const auto reel = static_cast<std::size_t>(g.reels[p]);
            const SymbolMask mask = slots[static_cast<std::size_t>(places[p])].mask & g.reach[reel];
            for (SymbolId s = 0; s < kMaxSymbols; ++s)
                if (has(mask, s)) candidates[p].push_back(s);
            empty = empty || candidates[p].empty();
        }
        if (empty) continue;
        while (true) {
            for (std::size_t p = 0; p < places.size(); ++p)
                line[static_cast<std::size_t>(g.reels[p])] = candidates[p][static_cast<std::size_t>(at[p])];
            bool ok = true;
            for (std::size_t s = 0; s < slots.size() && ok; ++s) {
                std::vector<SymbolId> values;
                for (std::size_t p = 0; p < places.size(); ++p)
                    if (places[p] == static_cast<int>(s)) values.push_back(line[static_cast<std::size_t>(g.reels[p])]);
                ok = ruleHolds(slots[s].rule, values);
            }
            if (ok) out.insert(line);
            std::size_t p = 0;
            for (; p < places.size(); ++p) {
                if (++at[p] < static_cast<int>(candidates[p].size())) break;
                at[p] = 0;
            }
            if (p == places.size()) break;
        }
    } while (std::next_permutation(places.begin(), places.end()));
    return out;
}

/// Symbols that trade places freely in the set: swapping a and b everywhere keeps every
/// line in the set (or makes one no reel can show).
std::vector<SymbolMask> classesOf(const Group& g, const LineSet& lines) {
    SymbolMask seen = 0;
    for (const auto& l : lines)
        for (int r : g.reels) seen |= bit(l[static_cast<std::size_t>(r)]);
    std::vector<SymbolMask> classes;
    for (SymbolId s = 0; s < kMaxSymbols; ++s) {
        if (!has(seen, s)) continue;
        bool placed = false;
        for (auto& c : classes) {
            const auto lowest = static_cast<SymbolId>(std::countr_zero(c));
            const bool swaps = std::all_of(lines.begin(), lines.end(), [&](const SymbolLine& l) {
                SymbolLine swapped = l;
                for (int r : g.reels) {
                    auto& v = swapped[static_cast<std::size_t>(r)];
                    v = v == s ? lowest : v == lowest ? s : v;
                }
                return !reachable(g, swapped) || lines.count(swapped) > 0;
            });
            if (swaps) {
                c |= bit(s);
                placed = true;
                break;
            }
        }
        if (!placed) classes.push_back(bit(s));
    }
    return classes;
}

std::vector<int> countsOf(const Group& g, const std::vector<SymbolMask>& classes, const SymbolLine& l) {
    std::vector<int> counts(classes.size(), 0);
    for (std::size_t c = 0; c < classes.size(); ++c)
        for (int r : g.reels) counts[c] += has(classes[c], l[static_cast<std::size_t>(r)]) ? 1 : 0;
    return counts;
}

/// Tries each rule for the slots that hold two or more places of several symbols; the first
/// choice whose lines are exactly `lines` wins.
std::optional<std::vector<Slot>> fitRules(const Group& g, std::vector<Slot> slots, const LineSet& lines) {
    std::vector<std::size_t> ruled;
    for (std::size_t s = 0; s < slots.size(); ++s)
        if (slots[s].n >= 2 && members(slots[s].mask) >= 2) ruled.push_back(s);
    constexpr std::array<Rule, 4> kRules = {Rule::Free, Rule::Different, Rule::Alike, Rule::Mixed};
    std::size_t choices = 1;
    for (std::size_t i = 0; i < ruled.size(); ++i) choices *= kRules.size();
    for (std::size_t choice = 0; choice < choices; ++choice) {
        std::size_t rest = choice;
        for (std::size_t s : ruled) {
            slots[s].rule = kRules[rest % kRules.size()];
            rest /= kRules.size();
        }
        if (generate(g, slots) == lines) return slots;
    }
    return std::nullopt;
}

SymbolMask reachOf(const Group& g) {
    SymbolMask all = 0;
    for (int r : g.reels) all |= g.reach[static_cast<std::size_t>(r)];
    return all;
}

/// Slots as a player reads them: n different symbols out of exactly n are those symbols
/// one by one, and a slot of everything the fixed symbols leave is "any".
std::vector<Slot> readable(const std::vector<Slot>& fitted, SymbolMask all) {
    std::vector<Slot> slots;
    for (const Slot& s : fitted) {
        if (s.rule == Rule::Different && members(s.mask) == s.n) {
            for (SymbolId v = 0; v < kMaxSymbols; ++v)
                if (has(s.mask, v)) slots.push_back({bit(v), 1, Rule::Free, false});
        } else {
            slots.push_back(s);
        }
    }
    SymbolMask fixed = 0;
    for (const auto& s : slots)
        if (members(s.mask) == 1) fixed |= s.mask;
    for (auto& s : slots)
        s.any = s.any || (members(s.mask) > 1 && s.mask == (all & ~fixed) && has(s.mask, kBlankSymbol));
    return slots;
}

/// The slots of a group whose lines are `lines`, or none.
std::optional<std::vector<Slot>> describeGroup(const Group& g, const LineSet& lines) {
    const std::vector<SymbolMask> classes = classesOf(g, lines);
    const std::vector<int> first = countsOf(g, classes, *lines.begin());
    const bool constant = std::all_of(lines.begin(), lines.end(), [&](const SymbolLine& l) { return countsOf(g, classes, l) == first; });
    const SymbolMask all = reachOf(g);
    if (constant) {
        std::vector<Slot> slots;
        for (std::size_t c = 0; c < classes.size(); ++c)
            if (first[c] > 0) slots.push_back({classes[c], first[c], Rule::Free, false});
        if (auto fitted = fitRules(g, slots, lines)) return readable(*fitted, all);
    }
    // "At least": the fewest of each class stand fixed, the other places show anything.
    std::vector<int> least = first;
    for (const auto& l : lines) {
        const auto counts = countsOf(g, classes, l);
        for (std::size_t c = 0; c < classes.size(); ++c) least[c] = std::min(least[c], counts[c]);
    }
    std::vector<Slot> slots;
    int placed = 0;
    for (std::size_t c = 0; c < classes.size(); ++c)
        if (least[c] > 0) {
            slots.push_back({classes[c], least[c], Rule::Free, false});
            placed += least[c];
        }
    const int free = static_cast<int>(g.reels.size()) - placed;
    if (free > 0 && free < static_cast<int>(g.reels.size())) {
        for (int i = 0; i < free; ++i) slots.push_back({all, 1, Rule::Free, true});
        if (auto fitted = fitRules(g, slots, lines)) return readable(*fitted, all);
    }
    return std::nullopt;
}

std::string reelWords(const std::vector<int>& reels) {
    return "REELS " + std::to_string(reels[0] + 1) + " AND " + std::to_string(reels[1] + 1);
}

/// The cells of a group's slots (single symbols first, then alternatives, then "any") and
/// the words that go with them.
void appendGroup(const Group& g, std::vector<Slot> slots, std::vector<PaytableCell>& cells, std::vector<std::string>& words) {
    const auto weight = [](const Slot& s) { return s.any ? 2 : members(s.mask) > 1 ? 1 : 0; };
    std::stable_sort(slots.begin(), slots.end(), [&](const Slot& a, const Slot& b) { return weight(a) < weight(b); });
    const bool whole = g.reels.size() == 3;
    if (slots.size() >= 2) words.push_back(whole ? "ANY ORDER" : reelWords(g.reels) + " IN ANY ORDER");
    for (const Slot& s : slots) {
        const bool several = members(s.mask) > 1 && !s.any;
        if (several) {
            cells.push_back({s.mask, false, s.n});
        } else {
            for (int i = 0; i < s.n; ++i) cells.push_back({s.mask, s.any, 1});
        }
        if (!several || s.n < 2) continue;
        switch (s.rule) {
        case Rule::Free: break;
        case Rule::Alike: words.push_back(s.n == 3 ? "ALL ALIKE" : "A MATCHING PAIR"); break;
        case Rule::Different: words.push_back(s.n == 3 ? "ALL DIFFERENT" : "TWO DIFFERENT"); break;
        case Rule::Mixed: words.push_back(s.n == 3 ? "NOT ALL ALIKE" : "TWO DIFFERENT"); break;
        }
        if (slots.size() == 1 && !whole) words.push_back("ON " + reelWords(g.reels));
    }
}

std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words) out += (out.empty() ? "" : " \xC2\xB7 ") + w;  // " · "
    return out;
}

}  // namespace

std::vector<PaytableLine> describeLines(const std::vector<SymbolLine>& input, const std::array<SymbolMask, 3>& reach) {
    const LineSet lines(input.begin(), input.end());
    if (lines.empty()) return {};
    // Reels whose symbol does not depend on the others' stand in their own place.
    std::array<SymbolMask, 3> own{};
    std::vector<int> independent, grouped;
    for (int r = 0; r < 3; ++r) {
        SymbolMask column = 0;
        std::set<SymbolLine> others;
        for (auto l : lines) {
            column |= bit(l[static_cast<std::size_t>(r)]);
            l[static_cast<std::size_t>(r)] = 0;
            others.insert(l);
        }
        const bool alone = static_cast<std::size_t>(members(column)) * others.size() == lines.size();
        (alone ? independent : grouped).push_back(r);
        own[static_cast<std::size_t>(r)] = column;
    }
    const auto positional = [&](int r) {
        const SymbolMask m = own[static_cast<std::size_t>(r)];
        return PaytableCell{m, m == reach[static_cast<std::size_t>(r)] && members(m) > 1, 1};
    };
    if (grouped.empty()) {
        PaytableLine line;
        for (int r = 0; r < 3; ++r) line.cells.push_back(positional(r));
        const auto& c = line.cells;
        if (c[0] == c[1] && c[1] == c[2] && !c[0].any && members(c[0].symbols) > 1) {
            line.cells = {{c[0].symbols, false, 3}};
            line.caption = "ANY MIX";
        }
        return {line};
    }
    Group g{grouped, reach};
    LineSet projected;
    for (auto l : lines) {
        for (int r : independent) l[static_cast<std::size_t>(r)] = 0;
        projected.insert(l);
    }
    // One combination, or a few that pay the same (split by how many of each class show).
    std::vector<LineSet> parts;
    if (describeGroup(g, projected)) {
        parts.push_back(projected);
    } else {
        const auto classes = classesOf(g, projected);
        std::map<std::vector<int>, LineSet> byCounts;
        for (const auto& l : projected) byCounts[countsOf(g, classes, l)].insert(l);
        if (byCounts.size() > 3) return {};
        for (auto& [counts, part] : byCounts) parts.push_back(std::move(part));
    }
    std::vector<PaytableLine> out;
    for (const auto& part : parts) {
        const auto slots = describeGroup(g, part);
        if (!slots) return {};
        std::vector<PaytableCell> groupCells;
        std::vector<std::string> words;
        appendGroup(g, *slots, groupCells, words);
        PaytableLine line;
        if (independent.empty()) {
            line.cells = groupCells;
        } else {
            // The reel that stands alone keeps its place: first, last, or between the two others.
            const int alone = independent.front();
            if (alone == 0) line.cells.push_back(positional(0));
            for (std::size_t i = 0; i < groupCells.size(); ++i) {
                line.cells.push_back(groupCells[i]);
                if (alone == 1 && i == 0 && groupCells.size() >= 2) line.cells.push_back(positional(1));
            }
            if (alone == 1 && groupCells.size() < 2) line.cells.insert(line.cells.begin(), positional(1));
            if (alone == 2) line.cells.push_back(positional(2));
        }
        line.caption = joined(words);
        out.push_back(std::move(line));
    }
    return out;
}

namespace {

/// Whether `symbol` on reel `reel` makes every line pay nothing: the first row each such
/// line meets pays 0 and opens no wheel (a stop that voids the spin).
bool voidsTheLine(const MachineData& data, const std::array<SymbolMask, 3>& reach, std::size_t reel, SymbolId symbol) {
    for (SymbolId a = 0; a < kMaxSymbols; ++a)
        for (SymbolId b = 0; b < kMaxSymbols; ++b) {
            SymbolLine line{};
            line[reel] = symbol;
            line[(reel + 1) % 3] = a;
            line[(reel + 2) % 3] = b;
            if (!has(reach[(reel + 1) % 3], a) || !has(reach[(reel + 2) % 3], b)) continue;
            const int row = firstMatchingRow(data, line);
            if (row >= 0 && (data.rows[static_cast<std::size_t>(row)].wheel || data.rows[static_cast<std::size_t>(row)].pays > 0))
                return false;
        }
    return true;
}

}  // namespace

std::vector<PaytableEntry> paytableEntries(const MachineData& data) {
    std::array<SymbolMask, 3> reach{};
    for (std::size_t r = 0; r < 3; ++r) {
        reach[r] = bit(kBlankSymbol);
        for (const StripStop& stop : data.strips[r]) reach[r] |= bit(stop.symbol);
    }
    // A stop that voids the spin stands in no combination, so no "ANY" takes it in: a line
    // with it pays nothing whatever a later row's condition would say.
    std::array<SymbolMask, 3> voided{};
    for (std::size_t r = 0; r < 3; ++r)
        for (SymbolId s = 0; s < kMaxSymbols; ++s)
            if (s != kBlankSymbol && has(reach[r], s) && voidsTheLine(data, reach, r, s)) voided[r] |= bit(s);
    for (std::size_t r = 0; r < 3; ++r) reach[r] &= ~voided[r];
    std::vector<PaytableEntry> entries;
    for (std::size_t i = 0; i < data.rows.size(); ++i) {
        const PaytableRow& row = data.rows[i];
        if (!row.wheel && row.pays <= 0) continue;
        std::vector<SymbolLine> lines;
        for (SymbolId a = 0; a < kMaxSymbols; ++a)
            for (SymbolId b = 0; b < kMaxSymbols; ++b)
                for (SymbolId c = 0; c < kMaxSymbols; ++c) {
                    if (!has(reach[0], a) || !has(reach[1], b) || !has(reach[2], c)) continue;
                    if (row.when.test({a, b, c})) lines.push_back({a, b, c});
                }
        if (lines.empty()) continue;  // no line of these strips can win it
        entries.push_back({i, describeLines(lines, reach)});
    }
    return entries;
}

std::string factorName(const FactorTable& table) {
    std::string name = table.name;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::string payText(const MachineData& data, const PaytableRow& row, double bet) {
    if (row.wheel) return "BONUS WHEEL";
    std::string text = formatN0(static_cast<double>(row.pays) * bet);
    for (int t : row.factors) text += kTimes + factorName(data.factors.at(static_cast<std::size_t>(t)));
    return text;
}

std::vector<std::size_t> usedFactorTables(const MachineData& data) {
    std::vector<bool> used(data.factors.size(), false);
    for (const PaytableRow& row : data.rows)
        if (row.pays > 0)
            for (int t : row.factors) used.at(static_cast<std::size_t>(t)) = true;
    std::vector<std::size_t> out;
    for (std::size_t t = 0; t < used.size(); ++t)
        if (used[t]) out.push_back(t);
    return out;
}

}  // namespace bv
