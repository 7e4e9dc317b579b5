// machine5 reads the flagship's rows; three of them only raise the overlay, and reel 3 can
// rest on 7 by the random stop draw.
#include "machine_data/paytable_cases.h"

namespace bv::test {
namespace {

INSTANTIATE_TEST_SUITE_P(
    Machine5, PaytableLine,
    testing::Values(
        PaytableCase{"machine5", {1, 1, 1}, 3, 25, "overlay", {1, 1, 1}, kAllLit},
        PaytableCase{"machine5", {0, 0, 1}, 9, 225, "overlay", {0, 0, 1}, kAllLit},
        PaytableCase{"machine5", {1, 0, 1}, 21, 75, "overlay", {1, 0, 1}, kAllLit},
        // The flagship's other big rows stay big.
        PaytableCase{"machine5", {0, 0, 0}, 2, 50, "big", {0, 0, 0}, kAllLit},
        PaytableCase{"machine5", {0, 0, 6}, 8, 100, "big", {0, 0, 6}, kAllLit},
        PaytableCase{"machine5", {1, 0, 6}, 15, 7500, "big", {1, 0, 6}, kAllLit},
        PaytableCase{"machine5", {1, 1, 6}, 29, 2500, "big", {1, 1, 6}, kAllLit},
        PaytableCase{"machine5", {3, 3, 7}, 1, 0, "wheel", {3, 3, 7}, kNoneLit},
        // Reels 1 and 2 read 6 as 4 and 7 as 2, and show those pictures; reel 3 is not mapped.
        PaytableCase{"machine5", {6, 7, 7}, 1, 0, "wheel", {4, 2, 7}, kNoneLit},
        PaytableCase{"machine5", {6, 4, 4}, 5, 6, "", {4, 4, 4}, kAllLit},
        PaytableCase{"machine5", {7, 2, 2}, 6, 4, "", {2, 2, 2}, kAllLit},
        PaytableCase{"machine5", {0.5, 6.5, 6}, 36, 0, "", {0, 6, 6}, kNoneLit},
        PaytableCase{"machine5", {0, 3, 0.5}, 27, 6, "", {0, 3, 0}, {true, true, false}},
        PaytableCase{"machine5", {3, 2, 6}, 35, 200, "", {3, 2, 6}, {true, false, true}},
        PaytableCase{"machine5", {0, 0, 0.5}, 14, 0, "", {0, 0, 0}, kNoneLit}));

}  // namespace
}  // namespace bv::test
