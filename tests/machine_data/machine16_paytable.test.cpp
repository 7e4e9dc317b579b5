// machine16: a ninth symbol at stop 8, M multiplying by 100 with fixed exceptions.
#include "machine_data/paytable_cases.h"

namespace bv::test {
namespace {

INSTANTIATE_TEST_SUITE_P(
    Machine16, PaytableLine,
    testing::Values(
        PaytableCase{"machine16", {8, 8, 8}, 4, 15, "coin", {8, 8, 8}, kAllLit},
        PaytableCase{"machine16", {1, 8, 6}, 40, 700, "", {1, 8, 6}, kAllLit},  // 1 and 8 beside M: 700, not 1000
        PaytableCase{"machine16", {8, 1, 6}, 40, 700, "", {8, 1, 6}, kAllLit},
        PaytableCase{"machine16", {0, 8, 6}, 18, 4500, "", {0, 8, 6}, kAllLit},
        PaytableCase{"machine16", {6, 6, 6}, 36, 600, "", {4, 4, 6}, kAllLit},  // reels 1 and 2 read 6 as 4; reel 3's is M
        PaytableCase{"machine16", {1, 8, 1}, 42, 10, "", {1, 8, 1}, kAllLit},
        PaytableCase{"machine16", {3, 0.5, 6}, 41, 0, "", {3, 0, 6}, kNoneLit},  // symbol 3 alone beside M pays nothing
        PaytableCase{"machine16", {0, 0, 6}, 9, 300, "big", {0, 0, 6}, kAllLit},
        PaytableCase{"machine16", {0, 0, 0}, 2, 40, "big", {0, 0, 0}, kAllLit},
        PaytableCase{"machine16", {0, 8, 0}, 11, 135, "big", {0, 8, 0}, kAllLit},
        PaytableCase{"machine16", {1, 0, 6}, 17, 7500, "big", {1, 0, 6}, kAllLit},
        PaytableCase{"machine16", {0, 0.5, 6}, 23, 0, "", {0, 0, 6}, kNoneLit},
        PaytableCase{"machine16", {8, 0, 8}, 25, 45, "coin", {8, 0, 8}, kAllLit},
        PaytableCase{"machine16", {0, 1, 8}, 31, 30, "", {0, 1, 8}, kAllLit},
        PaytableCase{"machine16", {0, 3, 3}, 29, 6, "", {0, 3, 3}, kAllLit},
        PaytableCase{"machine16", {3, 3, 6}, 38, 200, "", {3, 3, 6}, kAllLit},
        PaytableCase{"machine16", {0, 3, 6}, 22, 600, "", {0, 3, 6}, kAllLit},
        PaytableCase{"machine16", {0, 3, 5}, 32, 0, "", {0, 3, 5}, kNoneLit},  // no row for a wild beside one 3
        PaytableCase{"machine16", {2, 6, 6}, 39, 100, "", {2, 4, 6}, kAllLit},
        PaytableCase{"machine16", {7, 4, 5}, 43, 1, "", {2, 4, 5}, kAllLit},
        PaytableCase{"machine16", {8, 8, 7}, 1, 0, "wheel", {8, 8, 7}, kNoneLit},
        PaytableCase{"machine16", {7.5, 8, 8}, 44, 0, "", {7, 8, 8}, kNoneLit}));
}  // namespace
}  // namespace bv::test
