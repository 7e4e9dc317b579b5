// machine14: no band table; one wild multiplies by 7, two by 49; symbol 3 pays 1 each.
#include "machine_data/paytable_cases.h"

namespace bv::test {
namespace {

// Gives the shared PaytableLine test the lines of machine14, each with its three stops, the row
// and pay expected, the mark, the symbols read and the reels lit. Pays follow from the wild's
// factor: {0, 0, 1} pays 25 x 49 = 1225, and {0, 3, 5} pays 2 x 7 = 14 because the wild counts as
// a second 3. A half stop reads as 0 but is no wild, so {0, 0, 0.5} pays nothing.
INSTANTIATE_TEST_SUITE_P(
    Machine14, PaytableLine,
    testing::Values(
        PaytableCase{"machine14", {7, 7, 2}, 6, 4, "", {2, 2, 2}, kAllLit},
        PaytableCase{"machine14", {0, 0, 0}, 2, 50, "big", {0, 0, 0}, kAllLit},
        PaytableCase{"machine14", {0, 0, 1}, 9, 1225, "big", {0, 0, 1}, kAllLit},
        PaytableCase{"machine14", {0, 5, 4}, 22, 7, "", {0, 5, 4}, kAllLit},
        PaytableCase{"machine14", {0, 3, 5}, 23, 14, "", {0, 3, 5}, {true, true, false}},
        PaytableCase{"machine14", {3, 0.5, 0.5}, 27, 1, "", {3, 0, 0}, {true, false, false}},
        PaytableCase{"machine14", {6, 6, 6}, 8, 1, "", {6, 6, 6}, kAllLit},
        PaytableCase{"machine14", {3, 1, 3}, 26, 2, "", {3, 1, 3}, {true, false, true}},
        PaytableCase{"machine14", {1, 2, 6}, 25, 1, "", {1, 2, 6}, kAllLit},  // symbol 6 belongs to the mix here
        PaytableCase{"machine14", {0, 6, 6}, 21, 7, "", {0, 6, 6}, kAllLit},
        PaytableCase{"machine14", {0, 0, 0.5}, 15, 0, "", {0, 0, 0}, kNoneLit},
        PaytableCase{"machine14", {0, 0, 7}, 1, 0, "wheel", {0, 0, 7}, kNoneLit}));
}  // namespace
}  // namespace bv::test
