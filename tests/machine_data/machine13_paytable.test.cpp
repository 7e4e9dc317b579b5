// machine13: the draw reaches -0.5; the nudge pass pulls 0.5 and -0.5 onto the wild before
// the paytable reads the line (the stops below are as the reels stopped).
#include "machine_data/paytable_cases.h"

namespace bv::test {
namespace {

INSTANTIATE_TEST_SUITE_P(
    Machine13, PaytableLine,
    testing::Values(
        // Both half stops beside the wild are pulled onto it before the paytable reads them.
        PaytableCase{"machine13", {-0.5, 1, 1}, 16, 120, "big", {0, 1, 1}, kAllLit},
        PaytableCase{"machine13", {-0.5, 0, 0.5}, 2, 120, "big", {0, 0, 0}, kAllLit},
        PaytableCase{"machine13", {0.5, 0.5, 1}, 9, 360, "big", {0, 0, 1}, kAllLit},
        PaytableCase{"machine13", {1.5, 1, 1}, 31, 0, "", {1, 1, 1}, kNoneLit},  // other half stops stay blanks
        PaytableCase{"machine13", {1, 5, 5}, 27, 2, "", {1, 5, 5}, kAllLit},
        PaytableCase{"machine13", {2, 4, 5}, 26, 1, "", {2, 4, 5}, kAllLit},
        PaytableCase{"machine13", {1, 3, 6}, 30, 10, "", {1, 3, 6}, {false, true, true}},  // reel 3's own 6 lights
        PaytableCase{"machine13", {0, 0, 6}, 10, 270, "coin", {0, 0, 6}, kAllLit},          // coin burst, no overlay
        PaytableCase{"machine13", {0, 1, 6}, 23, 30, "", {0, 1, 6}, kAllLit},
        PaytableCase{"machine13", {0, 1, 5}, 22, 6, "", {0, 1, 5}, kAllLit},  // a high-low pair before the high group
        PaytableCase{"machine13", {3, 2, 2}, 29, 2, "", {3, 2, 2}, {true, false, false}},
        PaytableCase{"machine13", {7, 7, 2}, 8, 4, "", {2, 2, 2}, kAllLit},  // reels 1 and 2 read 7 as 2
        PaytableCase{"machine13", {0.5, 3, 3}, 18, 45, "", {0, 3, 3}, kAllLit},
        PaytableCase{"machine13", {0, 3, 0.5}, 11, 135, "", {0, 3, 0}, {true, true, true}},
        PaytableCase{"machine13", {3, 6, 4}, 31, 0, "", {3, 6, 4}, kNoneLit},
        PaytableCase{"machine13", {-0.5, 2, 7}, 1, 0, "wheel", {0, 2, 7}, kNoneLit}));

struct NudgeCase {
    std::array<double, 3> stopped;
    std::array<double, 3> read;
};

class Machine13Nudge : public testing::TestWithParam<NudgeCase> {};

TEST_P(Machine13Nudge, ReadsTheLineWhereThePassLeavesIt) {
    const NudgeCase& c = GetParam();
    EXPECT_EQ(evaluate(shippedMachine("machine13"), c.stopped[0], c.stopped[1], c.stopped[2]).stops, c.read);
}

INSTANTIATE_TEST_SUITE_P(Machine13, Machine13Nudge,
                         testing::Values(NudgeCase{{-0.5, 0, 0.5}, {0, 0, 0}}, NudgeCase{{0.5, 1.5, -0.5}, {0, 1.5, 0}},
                                         NudgeCase{{6.5, 7, 1}, {6.5, 7, 1}}));
}  // namespace
}  // namespace bv::test
