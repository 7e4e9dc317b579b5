// machine8: the wild multiplies by 3 and symbol 6, a second wild, by 2; two 6 beside a wild
// pay only when the wild is on reel 1.
#include "machine_data/paytable_cases.h"

namespace bv::test {
namespace {

INSTANTIATE_TEST_SUITE_P(
    Machine8, PaytableLine,
    testing::Values(
        PaytableCase{"machine8", {0, 6, 6}, 16, 50, "overlay", {0, 6, 6}, kAllLit},
        PaytableCase{"machine8", {6, 0, 6}, 22, 0, "", {6, 0, 6}, kNoneLit},
        PaytableCase{"machine8", {6, 6, 0}, 22, 0, "", {6, 6, 0}, kNoneLit},
        PaytableCase{"machine8", {6, 6, 0.5}, 22, 0, "", {6, 6, 0}, kNoneLit},
        PaytableCase{"machine8", {6, 6, 6}, 3, 80, "big", {6, 6, 6}, kAllLit},
        PaytableCase{"machine8", {6, 6, 1}, 17, 120, "overlay", {6, 6, 1}, kAllLit},
        PaytableCase{"machine8", {6, 5, 6}, 20, 40, "", {6, 5, 6}, kAllLit},
        PaytableCase{"machine8", {0, 0, 6}, 9, 50, "big", {0, 0, 6}, kAllLit},
        PaytableCase{"machine8", {1, 1, 1}, 4, 30, "coin", {1, 1, 1}, kAllLit},
        PaytableCase{"machine8", {0, 6, 1}, 23, 180, "big", {0, 6, 1}, kAllLit},
        PaytableCase{"machine8", {0, 6, 5}, 24, 36, "", {0, 6, 5}, kAllLit},
        PaytableCase{"machine8", {0, 6, 2}, 26, 12, "", {0, 6, 2}, kAllLit},
        PaytableCase{"machine8", {0, 3, 6}, 27, 12, "", {0, 3, 6}, kAllLit},
        PaytableCase{"machine8", {6, 1, 1}, 37, 60, "big", {6, 1, 1}, kAllLit},
        // A 6 beside a 3 counts as a second 3, yet reel 1 lights only on 0 or 3.
        PaytableCase{"machine8", {6, 3, 0.5}, 43, 4, "", {6, 3, 0}, {false, true, false}},
        PaytableCase{"machine8", {0, 3, 0.5}, 35, 6, "", {0, 3, 0}, {true, true, false}},
        PaytableCase{"machine8", {7, 7, 7}, 1, 0, "wheel", {2, 2, 7}, kNoneLit},
        PaytableCase{"machine8", {7, 2, 2}, 7, 6, "", {2, 2, 2}, kAllLit},  // reel 1's 7 reads as 2
        PaytableCase{"machine8", {0, 0, 1}, 10, 270, "big", {0, 0, 1}, kAllLit}));

}  // namespace
}  // namespace bv::test
