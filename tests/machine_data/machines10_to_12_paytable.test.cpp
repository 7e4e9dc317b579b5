// machines 10, 11 and 12 share one row list and differ in their pays; reel 3's stop 7 pays
// nothing in 10 and 11 and opens the wheel in 12. Reel 3 reads 6 as 4 on all three.
#include "machine_data/paytable_cases.h"

namespace bv::test {
namespace {

constexpr std::array<bool, 3> kReels12{true, true, false};

INSTANTIATE_TEST_SUITE_P(
    Machines10To12, PaytableLine,
    testing::Values(
        PaytableCase{"machine10", {1, 1, 7}, 1, 0, "", {1, 1, 7}, kNoneLit},
        PaytableCase{"machine10", {0, 0, 7}, 1, 0, "", {0, 0, 7}, kNoneLit},
        PaytableCase{"machine10", {0, 0, 0}, 2, 200, "big", {0, 0, 0}, kAllLit},
        PaytableCase{"machine10", {1, 1, 1}, 3, 80, "big", {1, 1, 1}, kAllLit},
        PaytableCase{"machine10", {0, 0, 1}, 8, 320, "big", {0, 0, 1}, kAllLit},
        PaytableCase{"machine10", {0, 1, 1}, 14, 160, "big", {0, 1, 1}, kAllLit},
        PaytableCase{"machine10", {0, 2, 5}, 19, 6, "", {0, 2, 5}, kAllLit},
        PaytableCase{"machine10", {0, 3, 5}, 20, 2, "", {0, 3, 5}, kReels12},
        PaytableCase{"machine10", {2, 4, 5}, 22, 3, "", {2, 4, 5}, kAllLit},
        PaytableCase{"machine11", {1, 1, 7}, 1, 0, "", {1, 1, 7}, kNoneLit},
        PaytableCase{"machine11", {0, 0, 1}, 8, 720, "big", {0, 0, 1}, kAllLit},
        PaytableCase{"machine11", {2, 4, 6}, 22, 3, "", {2, 4, 4}, kAllLit},
        PaytableCase{"machine11", {0, 3, 0.5}, 20, 3, "", {0, 3, 0}, kReels12},
        PaytableCase{"machine12", {3, 3, 7}, 1, 0, "wheel", {3, 3, 7}, kNoneLit},
        PaytableCase{"machine12", {4, 4, 6}, 5, 8, "", {4, 4, 4}, kAllLit},
        PaytableCase{"machine12", {6, 6, 6}, 5, 8, "", {4, 4, 4}, kAllLit},
        PaytableCase{"machine12", {1, 1, 6}, 24, 0, "", {1, 1, 4}, kNoneLit},
        PaytableCase{"machine12", {0, 3, 5}, 20, 3, "", {0, 3, 5}, kReels12},
        // Reel 3 lights on its own stop 6, though it reads as 4.
        PaytableCase{"machine12", {0, 3, 6}, 20, 3, "", {0, 3, 4}, kAllLit},
        PaytableCase{"machine12", {3, 3, 0.5}, 23, 1, "", {3, 3, 0}, kReels12},
        PaytableCase{"machine12", {0, 0, 0}, 2, 100, "big", {0, 0, 0}, kAllLit}));

}  // namespace
}  // namespace bv::test
