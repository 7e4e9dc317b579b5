// machine9: the flagship's layout with M multiplying by 10; a lone 3 pays nothing.
#include "machine_data/paytable_cases.h"

namespace bv::test {
namespace {

// Gives the shared PaytableLine test the lines of machine9, each with its stops and the row, pay,
// mark, symbols and lit reels expected. M is reel 3's 6, so {7, 6, 6} reads as 2, 4 and M and pays
// the mix's 1 x 10 = 10. A single 3 pays 10 beside M, yet 0 beside a blank and a 1, while two 3s
// without M pay 1. Rows are checked by number, so inserting a paytable row shifts the expectations
// after it.
INSTANTIATE_TEST_SUITE_P(
    Machine9, PaytableLine,
    testing::Values(
        PaytableCase{"machine9", {0, 0, 6}, 8, 100, "big", {0, 0, 6}, kAllLit},
        PaytableCase{"machine9", {0, 0.5, 6}, 20, 0, "", {0, 0, 6}, kNoneLit},
        PaytableCase{"machine9", {1, 0, 6}, 15, 300, "big", {1, 0, 6}, kAllLit},
        PaytableCase{"machine9", {0, 0, 0}, 2, 30, "big", {0, 0, 0}, kAllLit},
        PaytableCase{"machine9", {0, 0, 1}, 9, 90, "big", {0, 0, 1}, kAllLit},
        PaytableCase{"machine9", {6, 4, 4}, 5, 5, "", {4, 4, 4}, kAllLit},  // reel 1's 6 reads as 4
        PaytableCase{"machine9", {3, 0.5, 6}, 35, 10, "", {3, 0, 6}, {true, false, true}},
        PaytableCase{"machine9", {0, 3, 0.5}, 27, 3, "", {0, 3, 0}, {true, true, false}},
        PaytableCase{"machine9", {3, 0.5, 3}, 38, 1, "", {3, 0, 3}, {true, false, true}},
        PaytableCase{"machine9", {3, 0.5, 1}, 39, 0, "", {3, 0, 1}, kNoneLit},
        PaytableCase{"machine9", {7, 6, 6}, 34, 10, "", {2, 4, 6}, kAllLit},  // reels 1 and 2 read 2 and 4
        PaytableCase{"machine9", {3, 3, 7}, 1, 0, "wheel", {3, 3, 7}, kNoneLit},
        PaytableCase{"machine9", {2, 4, 5}, 37, 1, "", {2, 4, 5}, kAllLit}));

}  // namespace
}  // namespace bv::test
