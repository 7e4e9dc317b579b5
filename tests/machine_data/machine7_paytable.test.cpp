// machine7: X3 on reel 2 and X4 on reel 3 multiply; reel 3's stop 7 pays nothing at all.
#include "machine_data/paytable_cases.h"

namespace bv::test {
namespace {

constexpr std::array<bool, 3> kReels13{true, false, true};

INSTANTIATE_TEST_SUITE_P(
    Machine7, PaytableLine,
    testing::Values(
        PaytableCase{"machine7", {0, 6, 6}, 15, 120, "overlay", {0, 6, 6}, kAllLit},
        PaytableCase{"machine7", {1, 6, 6}, 16, 120, "overlay", {1, 6, 6}, kAllLit},
        PaytableCase{"machine7", {5, 6, 6}, 17, 72, "", {5, 6, 6}, kAllLit},
        PaytableCase{"machine7", {0.5, 6, 6}, 21, 0, "", {0, 6, 6}, kNoneLit},
        PaytableCase{"machine7", {0, 0, 6}, 8, 70, "big", {0, 0, 6}, kAllLit},
        PaytableCase{"machine7", {0, 6, 0}, 9, 50, "big", {0, 6, 0}, kAllLit},
        PaytableCase{"machine7", {0, 1, 6}, 27, 80, "big", {0, 1, 6}, kAllLit},
        PaytableCase{"machine7", {0, 6, 1}, 22, 60, "big", {0, 6, 1}, kAllLit},
        PaytableCase{"machine7", {1, 6, 0}, 22, 60, "big", {1, 6, 0}, kAllLit},  // the wild on reel 3
        PaytableCase{"machine7", {0, 6, 0.5}, 26, 0, "", {0, 6, 0}, kNoneLit},
        PaytableCase{"machine7", {0, 0, 3}, 13, 8, "", {0, 0, 3}, kAllLit},
        // Beside X3 the 3s light on reels 1 and 3 only: reel 2 lights on 0 or 3.
        PaytableCase{"machine7", {3, 6, 3}, 43, 9, "", {3, 6, 3}, kReels13},
        PaytableCase{"machine7", {3, 6, 1}, 45, 6, "", {3, 6, 1}, {true, false, false}},
        PaytableCase{"machine7", {2, 6, 5}, 44, 3, "", {2, 6, 5}, kAllLit},
        PaytableCase{"machine7", {1, 6, 5}, 46, 0, "", {1, 6, 5}, kNoneLit},
        PaytableCase{"machine7", {3, 3, 6}, 51, 12, "", {3, 3, 6}, kAllLit},
        PaytableCase{"machine7", {2, 3, 6}, 53, 8, "", {2, 3, 6}, {false, true, true}},
        PaytableCase{"machine7", {6, 4, 4}, 5, 4, "", {4, 4, 4}, kAllLit},  // reel 1's 6 reads as 4
        PaytableCase{"machine7", {6, 7, 2}, 55, 1, "", {4, 2, 2}, kAllLit},
        // One wild beside one 3 pays 6, more than a pair of 3 doubled.
        PaytableCase{"machine7", {0, 3, 0.5}, 37, 6, "", {0, 3, 0}, {true, true, false}},
        PaytableCase{"machine7", {0, 2, 2}, 35, 4, "", {0, 2, 2}, kAllLit},
        // Reel 3 on 7 pays nothing, whatever reels 1 and 2 show, and is never highlighted.
        PaytableCase{"machine7", {1, 1, 7}, 1, 0, "", {1, 1, 7}, kNoneLit},
        PaytableCase{"machine7", {0, 0, 7}, 1, 0, "", {0, 0, 7}, kNoneLit},
        PaytableCase{"machine7", {7, 7, 7}, 1, 0, "", {2, 2, 7}, kNoneLit},
        PaytableCase{"machine7", {3, 0.5, 3}, 56, 2, "", {3, 0, 3}, kReels13}));

}  // namespace
}  // namespace bv::test
