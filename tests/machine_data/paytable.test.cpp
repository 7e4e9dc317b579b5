/*
 * Checks how the flagship's paytable reads a line of three stops. A table fixes the row, pay,
 * marks and lit reels for chosen lines. Sweeps over the half steps from 0 to 7 on each reel, 3375
 * lines, then hold evaluate() against evaluateByRows() and look for rows that no line reaches. The
 * remaining tests pin the ids, the reported stops and which stop values are refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "flagship_data.h"
#include "machine_data/paytable_evaluator.h"

namespace bv {
namespace {

using test::flagshipData;

struct LineCase {
    std::array<double, 3> stops;
    int row;
    std::int64_t pays;
    const char* marks;  // "big", "wheel" or ""
    std::array<bool, 3> highlight;
};

constexpr std::array<bool, 3> kAll{true, true, true};
constexpr std::array<bool, 3> kNone{false, false, false};

class FlagshipLine : public testing::TestWithParam<LineCase> {};

TEST_P(FlagshipLine, PaysByTheFirstMatchingRow) {
    const LineCase& c = GetParam();
    const Evaluation e = evaluate(flagshipData(), c.stops[0], c.stops[1], c.stops[2]);
    EXPECT_EQ(e.row, c.row);
    EXPECT_EQ(e.pays, c.pays);
    // As a std::string, == compares characters and not pointers. "big" asks for coin and overlay
    // together, and "" demands that all three flags are off.
    const std::string marks = c.marks;
    EXPECT_EQ(e.coin, marks == "big");
    EXPECT_EQ(e.overlay, marks == "big");
    EXPECT_EQ(e.wheel, marks == "wheel");
    EXPECT_EQ(e.highlight, c.highlight);
}

// A line that pays 0 must still land on its own row: {0, 1, 2} is row 28, not just any losing row.
// A paying line may light only some reels, as {2, 2, 3} pays 1 with reel 3 alone.
INSTANTIATE_TEST_SUITE_P(
    Machine2, FlagshipLine,
    testing::Values(
        LineCase{{0, 0, 0}, 2, 50, "big", kAll},
        LineCase{{1, 1, 1}, 3, 25, "big", kAll},
        LineCase{{0, 0, 1}, 9, 225, "big", kAll},
        LineCase{{0, 1, 0}, 9, 225, "big", kAll},  // the two wilds may stand on any reels
        LineCase{{0, 0, 6}, 8, 100, "big", kAll},
        LineCase{{0, 0, 0.5}, 14, 0, "", kNone},
        LineCase{{1, 0, 6}, 15, 7500, "big", kAll},
        LineCase{{0, 1, 6}, 15, 7500, "big", kAll},
        LineCase{{0, 0.5, 6}, 20, 0, "", kNone},
        LineCase{{6, 4, 4}, 5, 6, "", kAll},    // reel 1's 6 reads as 4
        LineCase{{7, 2, 2}, 6, 4, "", kAll},    // reel 1's 7 reads as 2
        LineCase{{4, 4, 6}, 31, 600, "", kAll}, // reel 3's 6 is M
        LineCase{{6, 6, 6}, 31, 600, "", kAll},
        LineCase{{6, 6, 4}, 5, 6, "", kAll},
        LineCase{{0, 6, 4}, 23, 18, "", kAll},
        LineCase{{1, 1, 6}, 29, 2500, "big", kAll},
        LineCase{{0, 1, 1}, 21, 75, "big", kAll},
        LineCase{{2, 4, 5}, 37, 1, "", kAll},
        LineCase{{2, 2, 4}, 37, 1, "", kAll},
        LineCase{{0, 2, 4}, 26, 3, "", kAll},
        LineCase{{2, 5, 6}, 34, 100, "", kAll},
        LineCase{{3, 2, 6}, 35, 200, "", {true, false, true}},
        LineCase{{3, 3, 6}, 33, 300, "", {true, true, true}},
        LineCase{{0, 3, 6}, 19, 900, "", kAll},  // M lights with the 3 and the wild
        LineCase{{1, 2, 6}, 36, 0, "", kNone},
        LineCase{{2, 2, 3}, 39, 1, "", {false, false, true}},
        LineCase{{0, 3, 0.5}, 27, 6, "", {true, true, false}},
        LineCase{{3, 0.5, 3}, 38, 2, "", {true, false, true}},
        LineCase{{3, 3, 3}, 7, 3, "", kAll},
        LineCase{{0, 1, 2}, 28, 0, "", kNone},
        LineCase{{3, 3, 7}, 1, 0, "wheel", kNone},
        LineCase{{0, 0, 7}, 1, 0, "wheel", kNone},
        LineCase{{0.5, 1.5, 6.5}, 40, 0, "", kNone}));

TEST(FlagshipIds, AreTheMappedStopsCutToWholeNumbers) {
    EXPECT_EQ(evaluate(flagshipData(), 6, 7, 7).ids, (std::array<int, 3>{4, 2, 7}));
    EXPECT_EQ(evaluate(flagshipData(), 0.5, 6.5, 6).ids, (std::array<int, 3>{0, 6, 6}));
}

TEST(FlagshipStops, AreReportedAsGivenWithoutANudge) {
    EXPECT_EQ(evaluate(flagshipData(), 6.5, 0, 7).stops, (std::array<double, 3>{6.5, 0, 7}));
}

TEST(OutcomeTable, AgreesWithTheRowsOnEveryTriple) {
    const MachineData& d = flagshipData();
    for (int a = 0; a < 15; ++a) {
        for (int b = 0; b < 15; ++b) {
            for (int c = 0; c < 15; ++c) {
                const Evaluation slow = evaluateByRows(d, a * 0.5, b * 0.5, c * 0.5);
                const Evaluation fast = evaluate(d, a * 0.5, b * 0.5, c * 0.5);
                // The message prints half-step counters, so "7 0 1" means stops 3.5, 0 and 0.5.
                // ASSERT ends the sweep at the first difference instead of reporting thousands.
                ASSERT_EQ(fast.entry, slow.entry) << a << " " << b << " " << c;
                ASSERT_EQ(fast.row, slow.row);
                ASSERT_EQ(fast.pays, slow.pays);
                ASSERT_EQ(fast.wheel, slow.wheel);
                ASSERT_EQ(fast.coin, slow.coin);
                ASSERT_EQ(fast.overlay, slow.overlay);
                ASSERT_EQ(fast.ids, slow.ids);
                ASSERT_EQ(fast.highlight, slow.highlight);
                ASSERT_EQ(fast.stops, slow.stops);
            }
        }
    }
}

// A row that no line can reach is a row written in the wrong place.
TEST(FlagshipRows, EveryRowIsTheFirstMatchForSomeLine) {
    const MachineData& d = flagshipData();
    std::set<int> reached;
    for (int a = 0; a < 15; ++a) {
        for (int b = 0; b < 15; ++b) {
            for (int c = 0; c < 15; ++c) reached.insert(evaluate(d, a * 0.5, b * 0.5, c * 0.5).row);
        }
    }
    // The set counts distinct row numbers, so a single shadowed row would leave it at 39. Both 40s
    // must change together when a row is added or removed.
    EXPECT_EQ(reached.size(), 40u);
    EXPECT_EQ(d.rows.size(), 40u);
}

// 7.5 and -0.5 lie one half step past either end, and 0.3 falls between half steps. NaN needs its
// own case because ordered comparisons with it are false, so a plain "too low or too high" check
// would let it through.
TEST(Evaluate, RefusesStopsOffTheStrip) {
    const MachineData& d = flagshipData();
    EXPECT_THROW(evaluate(d, 7.5, 0, 0), std::out_of_range);
    EXPECT_THROW(evaluate(d, 0, -0.5, 0), std::out_of_range);
    EXPECT_THROW(evaluate(d, 0, 0, 0.3), std::out_of_range);
    EXPECT_THROW(evaluate(d, 0, 0, std::nan("")), std::out_of_range);
    EXPECT_THROW(evaluateByRows(d, 0, 0, 8), std::out_of_range);
}

TEST(Evaluate, AcceptsFloatStopsAsTheControllerKeepsThem) {
    // 6.5f and 0.5f are exact in binary, so the difference widens to exactly 6 and the line is {1,
    // 0, 6}.
    const float s = 6.5f;
    EXPECT_EQ(evaluate(flagshipData(), 1, 0, static_cast<double>(s - 0.5f)).pays, 7500);
}

}  // namespace
}  // namespace bv
