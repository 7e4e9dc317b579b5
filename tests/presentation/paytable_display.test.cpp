// How the paytable page reads a machine's rows: each case names a shipped row and the
// combination a player must see for it, written as cells (alternatives joined by "/", "xN"
// for several reels, ANY) and the words under them.
#include "presentation/paytable_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "machine_data/shipped_machine.h"

namespace bv {
namespace {

std::string cellsText(const MachineData& data, const PaytableLine& line) {
    std::string out;
    for (const PaytableCell& c : line.cells) {
        if (!out.empty()) out += " ";
        if (c.any) {
            out += "ANY";
            continue;
        }
        std::string alternatives;
        for (std::size_t s = 0; s < kMaxSymbols; ++s)
            if (((c.symbols >> s) & 1u) != 0) {
                if (!alternatives.empty()) alternatives += '/';
                alternatives += data.symbols[s];
            }
        out += alternatives;
        if (c.times > 1) out += 'x' + std::to_string(c.times);
    }
    return line.caption.empty() ? out : out + " | " + line.caption;
}

const PaytableEntry* entryNamed(const MachineData& data, const std::vector<PaytableEntry>& entries, const std::string& name) {
    for (const auto& e : entries)
        if (data.rows[e.rowIndex].name == name) return &e;
    return nullptr;
}

struct ReadCase {
    const char* machine;
    const char* row;
    std::vector<std::string> lines;
};

class ReadsAsACombination : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadsAsACombination, AsAPlayerReadsIt) {
    const ReadCase& c = GetParam();
    const MachineData& data = test::shippedMachine(c.machine);
    const auto entries = paytableEntries(data);
    const PaytableEntry* e = entryNamed(data, entries, c.row);
    ASSERT_NE(e, nullptr) << c.row << " is not on the page";
    std::vector<std::string> lines;
    for (const auto& l : e->lines) lines.push_back(cellsText(data, l));
    EXPECT_EQ(lines, c.lines);
}

// "·" is the separator of the words under a combination.
#define SEP " \xC2\xB7 "

INSTANTIATE_TEST_SUITE_P(
    ShippedRows, ReadsAsACombination,
    ::testing::Values(
        // A wheel row: reels 1 and 2 may show anything, blanks included.
        ReadCase{"machine2", "K on reel 3", {"ANY ANY K"}},
        ReadCase{"machine2", "W W W", {"W W W"}},
        // Counted symbols stand anywhere; the single symbols come first.
        ReadCase{"machine2", "two W and S1", {"W W S1 | ANY ORDER"}},
        // Exactly one S3 and a wild: the third place is anything else.
        ReadCase{"machine2", "one W and one S3", {"W S3 ANY | ANY ORDER"}},
        // Reel 3 stays in its place while reels 1 and 2 trade theirs.
        ReadCase{"machine2", "W and S1 with M", {"W S1 M | REELS 1 AND 2 IN ANY ORDER"}},
        ReadCase{"machine2", "mixed pair with M", {"S2/S4/S5x2 M | TWO DIFFERENT" SEP "ON REELS 1 AND 2"}},
        ReadCase{"machine2", "one W and a mixed pair", {"W S2/S4/S5x2 | ANY ORDER" SEP "TWO DIFFERENT"}},
        ReadCase{"machine2", "mixed three", {"S2/S4/S5x3 | NOT ALL ALIKE"}},
        ReadCase{"machine2", "one S3", {"S3 ANY ANY | ANY ORDER"}},
        // machine5 extends the flagship: the same rows read the same.
        ReadCase{"machine5", "W and S1 with M", {"W S1 M | REELS 1 AND 2 IN ANY ORDER"}},
        // "at least one S3" on the outer reels: the other outer place may show S3 too.
        ReadCase{"machine4", "X with S3", {"S3 X25/X10/X5 ANY | REELS 1 AND 3 IN ANY ORDER"}},
        // A middle reel of alternatives between two fixed wilds.
        ReadCase{"machine4", "W s W", {"W S1/S2/S3/S4/S5/S7 W"}},
        ReadCase{"machine4", "three alike", {"S2/S3/S4/S5/S7x3 | ALL ALIKE"}},
        ReadCase{"machine4", "one W, S1 and S7", {"W S1 S7 | ANY ORDER"}},
        // "two S2 or two S3" beside a wild is a matching pair of either.
        ReadCase{"machine7", "one W and two S2 or two S3", {"W S2/S3x2 | ANY ORDER" SEP "A MATCHING PAIR"}},
        // Three wilds of any kinds; a wild of any kind beside a pair.
        ReadCase{"machine15", "three wilds", {"W/W2/W3x3 | ANY MIX"}},
        ReadCase{"machine15", "a wild and two S5, S4 or S2", {"W/W2/W3 S2/S4/S5x2 | ANY ORDER" SEP "A MATCHING PAIR"}},
        // Three pairings that pay the same are three lines of one row.
        ReadCase{"machine13", "one W and a high-low pair",
                 {"W S4 S6 | ANY ORDER", "W S2 S3 | ANY ORDER", "W S1 S5 | ANY ORDER"}}),
    [](const auto& p) {
        std::string name = p.param.machine;
        name += '_';
        name += p.param.row;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(PaytableEntries, LeaveOutRowsThatPayNothing) {
    const MachineData& data = test::shippedMachine("machine2");
    for (const auto& e : paytableEntries(data)) {
        const PaytableRow& row = data.rows[e.rowIndex];
        EXPECT_TRUE(row.wheel || row.pays > 0) << row.name;
    }
    EXPECT_EQ(entryNamed(data, paytableEntries(data), "two W and a blank"), nullptr);
    // machine4's stop that pays nothing is no row of its page.
    const MachineData& m4 = test::shippedMachine("machine4");
    EXPECT_EQ(entryNamed(m4, paytableEntries(m4), "reel 3 at stop 8"), nullptr);
}

// A stop after which the spin pays nothing (the first row any line with it meets pays 0)
// is in no combination of the page: "ANY" beside it would promise a pay the reels refuse,
// as "one S3" does for S3 S2 N on machine4. A symbol that pays on some lines stays.
TEST(PaytableEntries, AStopThatVoidsTheSpinIsInNoCombination) {
    struct Case {
        const char* machine;
        const char* symbol;
        bool shown;
    };
    const Case cases[] = {{"machine4", "N", false}, {"machine7", "N", false}, {"machine10", "N", false},
                          {"machine2", "M", true},  {"machine7", "X4", true}};
    for (const Case& c : cases) {
        const MachineData& data = test::shippedMachine(c.machine);
        const auto code = std::find(data.symbols.begin(), data.symbols.end(), c.symbol);
        ASSERT_NE(code, data.symbols.end()) << c.machine << " " << c.symbol;
        const SymbolMask symbol = SymbolMask{1} << static_cast<std::size_t>(code - data.symbols.begin());
        bool seen = false;
        for (const auto& e : paytableEntries(data)) {
            for (const auto& line : e.lines) {
                for (const auto& cell : line.cells) {
                    if ((cell.symbols & symbol) == 0) continue;
                    seen = true;
                    EXPECT_TRUE(c.shown) << c.machine << ": " << c.symbol << " stands in " << data.rows[e.rowIndex].name;
                }
            }
        }
        if (c.shown) {
            EXPECT_TRUE(seen) << c.machine << ": " << c.symbol << " is on no row";
        }
    }
}

TEST(PaytableEntries, ALineSetThatIsNoCombinationReadsAsNone) {
    // Four unrelated lines over two symbols: no order, pair or place explains them.
    const std::array<SymbolMask, 3> reach{0b111, 0b111, 0b111};
    const std::vector<SymbolLine> lines = {{1, 1, 2}, {2, 1, 1}, {1, 2, 2}, {2, 2, 1}, {0, 1, 2}};
    EXPECT_TRUE(describeLines(lines, reach).empty());
}

TEST(PayText, ShowsThePayAtTheBet) {
    const MachineData& m2 = test::shippedMachine("machine2");
    const MachineData& m4 = test::shippedMachine("machine4");
    const auto row = [](const MachineData& d, const std::string& name) -> const PaytableRow& {
        for (const auto& r : d.rows)
            if (r.name == name) return r;
        throw std::runtime_error(name);
    };
    struct Case {
        const MachineData& data;
        const char* row;
        double bet;
        const char* text;
    };
    const Case cases[] = {
        {m2, "W and S1 with M", 1, "7,500"},
        {m2, "W and S1 with M", 250, "1,875,000"},
        {m2, "K on reel 3", 50, "BONUS WHEEL"},
        // A product of factor tables: its multiple at the bet, then the tables by name.
        {m4, "one W, X and S1", 3, "6 \xC3\x97 M \xC3\x97 P"},
        {m4, "three alike", 10, "10 \xC3\x97 P"},
    };
    for (const Case& c : cases) EXPECT_EQ(payText(c.data, row(c.data, c.row), c.bet), c.text) << c.row << " at " << c.bet;
}

}  // namespace
}  // namespace bv
