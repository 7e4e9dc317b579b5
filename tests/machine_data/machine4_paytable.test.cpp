// machine4: reel 2 carries X25, X10 and X5 (ids 10, 6 and 9) and no wild; rows 2, 6, 8, 10
// and 15 to 19 pay products of the multiplier factor m and the three-alike pay p; reel 3's
// stop 8 pays nothing; there is no bonus wheel.
#include "machine_data/paytable_cases.h"

namespace bv::test {
namespace {

constexpr std::array<bool, 3> kReels12{true, true, false};

INSTANTIATE_TEST_SUITE_P(
    Machine4, PaytableLine,
    testing::Values(
        PaytableCase{"machine4", {0, 0, 0}, 3, 100, "big", {0, 10, 0}, kAllLit},
        PaytableCase{"machine4", {0, 6, 0}, 4, 40, "big", {0, 6, 0}, kAllLit},
        PaytableCase{"machine4", {0, 8, 0}, 5, 20, "big", {0, 9, 0}, kAllLit},
        PaytableCase{"machine4", {0, 0, 1}, 8, 750, "big", {0, 10, 1}, kAllLit},  // 2 x 25 x 15
        PaytableCase{"machine4", {6, 0, 0}, 8, 200, "", {4, 10, 0}, kAllLit},     // reel 1's 6 reads as 4
        PaytableCase{"machine4", {1, 0, 1}, 15, 375, "big", {1, 10, 1}, kAllLit},
        PaytableCase{"machine4", {7, 6, 7}, 15, 120, "", {7, 6, 7}, kAllLit},
        PaytableCase{"machine4", {2, 8, 4}, 19, 5, "", {2, 9, 4}, kAllLit},
        PaytableCase{"machine4", {0, 1, 7}, 11, 16, "", {0, 1, 7}, kAllLit},
        PaytableCase{"machine4", {8, 2, 2}, 2, 2, "", {2, 2, 2}, kAllLit},  // reel 1's 8 reads as 2
        PaytableCase{"machine4", {1, 1, 1}, 2, 15, "big", {1, 1, 1}, kAllLit},
        PaytableCase{"machine4", {3, 3, 8}, 1, 0, "", {3, 3, 8}, kNoneLit},  // reel 3's 8 pays nothing
        PaytableCase{"machine4", {0, 1, 0}, 6, 60, "", {0, 1, 0}, kAllLit},
        PaytableCase{"machine4", {0, 0.5, 0}, 7, 0, "", {0, 0, 0}, kNoneLit},
        PaytableCase{"machine4", {0, 1, 1}, 10, 30, "big", {0, 1, 1}, kAllLit},
        PaytableCase{"machine4", {0, 7, 7}, 10, 24, "", {0, 7, 7}, kAllLit},
        PaytableCase{"machine4", {0, 2, 7}, 13, 2, "", {0, 2, 7}, kAllLit},  // the table's 2, not a doubled mix of 2 and 7
        PaytableCase{"machine4", {0, 3, 5}, 12, 4, "", {0, 3, 5}, kReels12},
        PaytableCase{"machine4", {1, 0, 7}, 16, 200, "", {1, 10, 7}, kAllLit},
        PaytableCase{"machine4", {2, 6, 7}, 17, 20, "", {2, 6, 7}, kAllLit},
        PaytableCase{"machine4", {3, 0, 0.5}, 18, 50, "", {3, 10, 0}, kReels12},  // reel 2 lights at 0
        PaytableCase{"machine4", {1, 7, 1}, 21, 8, "", {1, 7, 1}, kAllLit},
        PaytableCase{"machine4", {2, 7, 7}, 22, 2, "", {2, 7, 7}, kAllLit},
        PaytableCase{"machine4", {4, 5, 2}, 25, 1, "", {4, 5, 2}, kAllLit},
        PaytableCase{"machine4", {1, 2, 4}, 26, 0, "", {1, 2, 4}, kNoneLit}));

}  // namespace
}  // namespace bv::test
