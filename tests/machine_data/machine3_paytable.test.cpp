// machine3: a wild multiplying by 12 for each, and W2 (stop 6), a second wild that only
// substitutes; fixed amounts for the lines of both wilds; reel 1's and 2's 7 reads as 2.
#include "machine_data/paytable_cases.h"

namespace bv::test {
namespace {

INSTANTIATE_TEST_SUITE_P(
    Machine3, PaytableLine,
    testing::Values(
        PaytableCase{"machine3", {0, 0, 0}, 2, 120, "coin", {0, 0, 0}, kAllLit},
        PaytableCase{"machine3", {6, 6, 6}, 3, 40, "overlay", {6, 6, 6}, kAllLit},
        PaytableCase{"machine3", {0, 0, 1}, 10, 2160, "", {0, 0, 1}, kAllLit},
        PaytableCase{"machine3", {0, 6, 3}, 27, 450, "", {0, 6, 3}, {true, false, true}},  // W2 is not a lit stop on reel 2
        PaytableCase{"machine3", {0, 3, 3}, 33, 36, "", {0, 3, 3}, kAllLit},
        PaytableCase{"machine3", {6, 1, 1}, 37, 15, "overlay", {6, 1, 1}, kAllLit},
        PaytableCase{"machine3", {6, 6, 1}, 17, 15, "", {6, 6, 1}, kAllLit},
        PaytableCase{"machine3", {7, 2, 2}, 7, 4, "", {2, 2, 2}, kAllLit},  // reel 1's 7 reads as 2
        PaytableCase{"machine3", {3, 6, 0.5}, 43, 2, "", {3, 6, 0}, {true, false, false}},
        PaytableCase{"machine3", {6, 3, 0.5}, 43, 2, "", {6, 3, 0}, {false, true, false}},
        PaytableCase{"machine3", {0, 3, 6}, 27, 450, "", {0, 3, 6}, kAllLit},  // reel 3 lights at 6
        PaytableCase{"machine3", {3, 3, 7}, 1, 0, "wheel", {3, 3, 7}, kNoneLit},
        PaytableCase{"machine3", {0, 0, 6}, 9, 20, "overlay", {0, 0, 6}, kAllLit},
        PaytableCase{"machine3", {0, 6, 6}, 16, 20, "overlay", {0, 6, 6}, kAllLit},
        PaytableCase{"machine3", {0, 6, 1}, 23, 180, "overlay", {0, 6, 1}, kAllLit},
        PaytableCase{"machine3", {0, 2, 4}, 34, 12, "", {0, 2, 4}, kAllLit},
        PaytableCase{"machine3", {0, 0.5, 0.5}, 36, 0, "", {0, 0, 0}, kNoneLit},
        PaytableCase{"machine3", {2, 4, 5}, 45, 1, "", {2, 4, 5}, kAllLit},
        PaytableCase{"machine3", {1, 1, 0.5}, 48, 0, "", {1, 1, 0}, kNoneLit}));

}  // namespace
}  // namespace bv::test
