// The paytables of machines 13 to 16 as shipped: one table of lines per machine, each with the
// row (or evaluation step) that decides it, its pay, its marks, the picture numbers and the
// reels the highlight lights.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "machines/paytable_evaluator.h"
#include "shipped_machine.h"

namespace bv {
namespace {

using test::shippedMachine;

struct LineCase {
    std::array<double, 3> stops;    // as the reels stopped
    std::array<double, 3> read;     // after the nudge
    int row;
    std::int64_t pays;
    const char* marks;  // "big", "coin" (coin burst only), "wheel" or ""
    std::array<int, 3> ids;
    std::array<bool, 3> highlight;
};

constexpr std::array<bool, 3> kAll{true, true, true};
constexpr std::array<bool, 3> kNone{false, false, false};

void expectLine(const std::string& machine, const LineCase& c) {
    const Evaluation e = evaluate(shippedMachine(machine), c.stops[0], c.stops[1], c.stops[2]);
    EXPECT_EQ(e.stops, c.read);
    EXPECT_EQ(e.row, c.row);
    EXPECT_EQ(e.pays, c.pays);
    const std::string marks = c.marks;
    EXPECT_EQ(e.coin, marks == "big" || marks == "coin");
    EXPECT_EQ(e.overlay, marks == "big");
    EXPECT_EQ(e.wheel, marks == "wheel");
    EXPECT_EQ(e.ids, c.ids);
    EXPECT_EQ(e.highlight, c.highlight);
}

class Machine13Line : public testing::TestWithParam<LineCase> {};
TEST_P(Machine13Line, PaysAfterTheNudge) { expectLine("machine13", GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Machine13, Machine13Line,
    testing::Values(
        // Both half stops beside the wild are pulled onto it before the paytable reads them.
        LineCase{{-0.5, 1, 1}, {0, 1, 1}, 16, 120, "big", {0, 1, 1}, kAll},
        LineCase{{-0.5, 0, 0.5}, {0, 0, 0}, 2, 120, "big", {0, 0, 0}, kAll},
        LineCase{{0.5, 0.5, 1}, {0, 0, 1}, 9, 360, "big", {0, 0, 1}, kAll},
        LineCase{{1.5, 1, 1}, {1.5, 1, 1}, 31, 0, "", {1, 1, 1}, kNone},  // other half stops stay blanks
        LineCase{{1, 5, 5}, {1, 5, 5}, 27, 2, "", {1, 5, 5}, kAll},
        LineCase{{2, 4, 5}, {2, 4, 5}, 26, 1, "", {2, 4, 5}, kAll},
        LineCase{{1, 3, 6}, {1, 3, 6}, 30, 10, "", {1, 3, 6}, {false, true, true}},  // reel 3's own 6 lights
        LineCase{{0, 0, 6}, {0, 0, 6}, 10, 270, "coin", {0, 0, 6}, kAll},          // coin burst, no overlay
        LineCase{{0, 1, 6}, {0, 1, 6}, 23, 30, "", {0, 1, 6}, kAll},
        LineCase{{0, 1, 5}, {0, 1, 5}, 22, 6, "", {0, 1, 5}, kAll},  // a high-low pair before the high group
        LineCase{{3, 2, 2}, {3, 2, 2}, 29, 2, "", {3, 2, 2}, {true, false, false}},
        LineCase{{7, 7, 2}, {7, 7, 2}, 8, 4, "", {2, 2, 2}, kAll},  // reels 1 and 2 read 7 as 2
        LineCase{{0.5, 3, 3}, {0, 3, 3}, 18, 45, "", {0, 3, 3}, kAll},
        LineCase{{0, 3, 0.5}, {0, 3, 0}, 11, 135, "", {0, 3, 0}, {true, true, true}},
        LineCase{{3, 6, 4}, {3, 6, 4}, 31, 0, "", {3, 6, 4}, kNone},
        LineCase{{-0.5, 2, 7}, {0, 2, 7}, 1, 0, "wheel", {0, 2, 7}, kNone}));

class Machine14Line : public testing::TestWithParam<LineCase> {};
TEST_P(Machine14Line, PaysByTheFirstMatchingRow) { expectLine("machine14", GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Machine14, Machine14Line,
    testing::Values(
        LineCase{{7, 7, 2}, {7, 7, 2}, 6, 4, "", {2, 2, 2}, kAll},
        LineCase{{0, 0, 0}, {0, 0, 0}, 2, 50, "big", {0, 0, 0}, kAll},
        LineCase{{0, 0, 1}, {0, 0, 1}, 9, 1225, "big", {0, 0, 1}, kAll},
        LineCase{{0, 5, 4}, {0, 5, 4}, 22, 7, "", {0, 5, 4}, kAll},
        LineCase{{0, 3, 5}, {0, 3, 5}, 23, 14, "", {0, 3, 5}, {true, true, false}},
        LineCase{{3, 0.5, 0.5}, {3, 0.5, 0.5}, 27, 1, "", {3, 0, 0}, {true, false, false}},
        LineCase{{6, 6, 6}, {6, 6, 6}, 8, 1, "", {6, 6, 6}, kAll},
        LineCase{{3, 1, 3}, {3, 1, 3}, 26, 2, "", {3, 1, 3}, {true, false, true}},
        LineCase{{1, 2, 6}, {1, 2, 6}, 25, 1, "", {1, 2, 6}, kAll},  // symbol 6 belongs to the mix here
        LineCase{{0, 6, 6}, {0, 6, 6}, 21, 7, "", {0, 6, 6}, kAll},
        LineCase{{0, 0, 0.5}, {0, 0, 0.5}, 15, 0, "", {0, 0, 0}, kNone},
        LineCase{{0, 0, 7}, {0, 0, 7}, 1, 0, "wheel", {0, 0, 7}, kNone}));

class Machine15Line : public testing::TestWithParam<LineCase> {};
TEST_P(Machine15Line, PaysByItsEvaluationSteps) { expectLine("machine15", GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Machine15, Machine15Line,
    testing::Values(
        // Steps: 1 the wheel, 2 three alike, 3 three wilds, 4 two wilds, 5 one wild, 6 none.
        LineCase{{0, 0, 0}, {0, 0, 0}, 2, 120, "big", {0, 0, 0}, kAll},
        LineCase{{6, 6, 6}, {6, 6, 6}, 2, 60, "", {6, 6, 6}, kAll},
        LineCase{{3, 3, 3}, {3, 3, 3}, 2, 20, "", {3, 3, 3}, kAll},
        LineCase{{1, 1, 1}, {1, 1, 1}, 2, 5, "coin", {1, 1, 1}, kAll},
        LineCase{{7, 2, 2}, {7, 2, 2}, 2, 1, "", {2, 2, 2}, kAll},
        LineCase{{0, 3, 6}, {0, 3, 6}, 3, 10, "", {0, 3, 6}, kAll},  // three wilds not alike: no factor
        LineCase{{0, 0, 3}, {0, 0, 3}, 3, 10, "", {0, 0, 3}, kAll},
        LineCase{{0, 0, 1}, {0, 0, 1}, 4, 80, "big", {0, 0, 1}, kAll},  // 5 x 4 x 4
        LineCase{{3, 6, 1}, {3, 6, 1}, 4, 30, "big", {3, 6, 1}, kAll},  // 5 x 2 x 3
        LineCase{{0, 0, 5}, {0, 0, 5}, 4, 48, "", {0, 0, 5}, kAll},
        LineCase{{4, 6, 6}, {4, 6, 6}, 4, 18, "", {4, 6, 6}, kAll},     // 2 x 3 x 3
        LineCase{{3, 2, 3}, {3, 2, 3}, 4, 4, "", {3, 2, 3}, kAll},      // a symbol 3 is the x2 wild
        LineCase{{6, 0, 0.5}, {6, 0, 0.5}, 4, 0, "", {6, 0, 0}, kNone},
        LineCase{{0, 1, 1}, {0, 1, 1}, 5, 20, "big", {0, 1, 1}, kAll},
        LineCase{{1, 0, 1}, {1, 0, 1}, 5, 20, "big", {1, 0, 1}, kAll},
        LineCase{{5, 0, 5}, {5, 0, 5}, 5, 12, "", {5, 0, 5}, kAll},
        LineCase{{6, 2, 4}, {6, 2, 4}, 5, 3, "", {6, 2, 4}, kAll},
        LineCase{{2, 7, 3}, {2, 7, 3}, 5, 2, "", {2, 2, 3}, kAll},  // reel 2's 7 reads as 2
        LineCase{{0, 0.5, 1}, {0, 0.5, 1}, 5, 0, "", {0, 0, 1}, kNone},
        LineCase{{3, 1, 5}, {3, 1, 5}, 5, 0, "", {3, 1, 5}, kNone},  // 1 is not of the mixed group
        LineCase{{2, 4, 5}, {2, 4, 5}, 6, 1, "", {2, 4, 5}, kAll},
        LineCase{{1, 1, 5}, {1, 1, 5}, 6, 0, "", {1, 1, 5}, kNone},
        LineCase{{0, 0, 7}, {0, 0, 7}, 1, 0, "wheel", {0, 0, 7}, kNone}));

class Machine16Line : public testing::TestWithParam<LineCase> {};
TEST_P(Machine16Line, PaysByTheFirstMatchingRow) { expectLine("machine16", GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Machine16, Machine16Line,
    testing::Values(
        LineCase{{8, 8, 8}, {8, 8, 8}, 4, 15, "coin", {8, 8, 8}, kAll},
        LineCase{{1, 8, 6}, {1, 8, 6}, 40, 700, "", {1, 8, 6}, kAll},  // 1 and 8 beside M: 700, not 1000
        LineCase{{8, 1, 6}, {8, 1, 6}, 40, 700, "", {8, 1, 6}, kAll},
        LineCase{{0, 8, 6}, {0, 8, 6}, 18, 4500, "", {0, 8, 6}, kAll},
        LineCase{{6, 6, 6}, {6, 6, 6}, 36, 600, "", {4, 4, 6}, kAll},  // reels 1 and 2 read 6 as 4; reel 3's is M
        LineCase{{1, 8, 1}, {1, 8, 1}, 42, 10, "", {1, 8, 1}, kAll},
        LineCase{{3, 0.5, 6}, {3, 0.5, 6}, 41, 0, "", {3, 0, 6}, kNone},  // symbol 3 alone beside M pays nothing
        LineCase{{0, 0, 6}, {0, 0, 6}, 9, 300, "big", {0, 0, 6}, kAll},
        LineCase{{0, 0, 0}, {0, 0, 0}, 2, 40, "big", {0, 0, 0}, kAll},
        LineCase{{0, 8, 0}, {0, 8, 0}, 11, 135, "big", {0, 8, 0}, kAll},
        LineCase{{1, 0, 6}, {1, 0, 6}, 17, 7500, "big", {1, 0, 6}, kAll},
        LineCase{{0, 0.5, 6}, {0, 0.5, 6}, 23, 0, "", {0, 0, 6}, kNone},
        LineCase{{8, 0, 8}, {8, 0, 8}, 25, 45, "coin", {8, 0, 8}, kAll},
        LineCase{{0, 1, 8}, {0, 1, 8}, 31, 30, "", {0, 1, 8}, kAll},
        LineCase{{0, 3, 3}, {0, 3, 3}, 29, 6, "", {0, 3, 3}, kAll},
        LineCase{{3, 3, 6}, {3, 3, 6}, 38, 200, "", {3, 3, 6}, kAll},
        LineCase{{0, 3, 6}, {0, 3, 6}, 22, 600, "", {0, 3, 6}, kAll},
        LineCase{{0, 3, 5}, {0, 3, 5}, 32, 0, "", {0, 3, 5}, kNone},  // no row for a wild beside one 3
        LineCase{{2, 6, 6}, {2, 6, 6}, 39, 100, "", {2, 4, 6}, kAll},
        LineCase{{7, 4, 5}, {7, 4, 5}, 43, 1, "", {2, 4, 5}, kAll},
        LineCase{{8, 8, 7}, {8, 8, 7}, 1, 0, "wheel", {8, 8, 7}, kNone},
        LineCase{{7.5, 8, 8}, {7.5, 8, 8}, 44, 0, "", {7, 8, 8}, kNone}));

// Machine 15's steps written out as arithmetic, checked against its rows on every line the
// reels can show: a factor of 4, 2 or 3 for each wild, three alike paying as symbols.
struct StepAnswer {
    std::int64_t pays;
    bool wheel;
};

StepAnswer machine15Steps(std::array<int, 3> half) {
    // Symbols by stop: 0, 3 and 6 are the wilds; 7 reads as 2 on reels 1 and 2; halves are blanks.
    std::array<int, 3> s{};
    for (int r = 0; r < 3; ++r) {
        if (half[r] % 2 != 0) {
            s[r] = -1;
            continue;
        }
        s[r] = half[r] / 2;
        if (s[r] == 7 && r < 2) s[r] = 2;
    }
    if (s[2] == 7) return {0, true};
    const auto factor = [](int stop) { return stop == 0 ? 4 : stop == 3 ? 2 : stop == 6 ? 3 : 0; };
    const auto base = [](int stop) -> std::int64_t { return stop == 1 ? 5 : stop == 5 ? 3 : stop == 4 ? 2 : stop == 2 ? 1 : 0; };
    if (s[0] == s[1] && s[1] == s[2] && s[0] >= 0) {
        static const std::map<int, std::int64_t> kAlike{{0, 120}, {3, 20}, {6, 60}, {1, 5}, {5, 3}, {4, 2}, {2, 1}};
        return {kAlike.at(s[0]), false};
    }
    std::int64_t f = 1;
    int wilds = 0;
    std::vector<int> others;
    for (int x : s) {
        if (x >= 0 && factor(x) > 0) {
            f *= factor(x);
            ++wilds;
        } else {
            others.push_back(x);
        }
    }
    const auto mixed = [](int x) { return x == 2 || x == 4 || x == 5; };
    if (wilds == 3) return {10, false};
    if (wilds == 2) return {base(others[0]) * f, false};
    if (wilds == 1) {
        if (others[0] == others[1]) return {base(others[0]) * f, false};
        if (mixed(others[0]) && mixed(others[1])) return {f, false};
        return {0, false};
    }
    const bool allMixed = mixed(s[0]) && mixed(s[1]) && mixed(s[2]);
    return {allMixed ? 1 : 0, false};
}

TEST(Machine15Steps, AgreeWithItsRowsOnEveryLine) {
    const MachineData& d = shippedMachine("machine15");
    for (int a = 0; a < 15; ++a)
        for (int b = 0; b < 15; ++b)
            for (int c = 0; c < 15; ++c) {
                const Evaluation e = evaluate(d, a * 0.5, b * 0.5, c * 0.5);
                const StepAnswer want = machine15Steps({a, b, c});
                ASSERT_EQ(e.pays, want.pays) << a * 0.5 << " " << b * 0.5 << " " << c * 0.5 << ": row " << e.row;
                ASSERT_EQ(e.wheel, want.wheel) << a * 0.5 << " " << b * 0.5 << " " << c * 0.5;
                ASSERT_EQ(e.highlight, (e.pays > 0 ? kAll : kNone));  // every win lights all three reels
            }
}

}  // namespace
}  // namespace bv
