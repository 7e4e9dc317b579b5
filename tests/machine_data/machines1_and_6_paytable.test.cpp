// machine1 and machine6: one row list with a pay column each; thirteen stops with several
// mapped onto symbols 1, 2 and 3, reel 1's and 2's stop 8 reading as symbol 3, and the nudge
// pass moving half stops before the paytable reads them. Ids are the stops after the nudge.
#include <utility>

#include "machine_data/paytable_cases.h"

namespace bv::test {
namespace {

constexpr std::array<bool, 3> kReels12{true, true, false};
constexpr std::array<bool, 3> kReel1{true, false, false};

INSTANTIATE_TEST_SUITE_P(
    Machine1, PaytableLine,
    testing::Values(
        PaytableCase{"machine1", {0, 0, 9}, 8, 270, "big", {0, 0, 9}, kAllLit},
        PaytableCase{"machine1", {0, 9, 9}, 14, 90, "big", {0, 9, 9}, kAllLit},
        PaytableCase{"machine1", {9, 9, 1}, 25, 0, "", {9, 9, 1}, kNoneLit},  // two 9 without a wild
        PaytableCase{"machine1", {4, 7, 1}, 4, 10, "", {4, 7, 1}, kAllLit},   // 4 and 7 read as 1
        PaytableCase{"machine1", {12, 11, 10}, 22, 1, "", {12, 11, 10}, kAllLit},
        PaytableCase{"machine1", {8, 3, 12}, 6, 6, "", {8, 3, 12}, kAllLit},  // reel 1's 8 reads as 3
        PaytableCase{"machine1", {3, 3, 8}, 1, 0, "wheel", {3, 3, 8}, kNoneLit},
        PaytableCase{"machine1", {0, 6, 1.5}, 20, 6, "", {0, 6, 1}, kReels12},  // a 6 lights stops 0 and 6
        PaytableCase{"machine1", {0, 0, 1.5}, 13, 0, "", {0, 0, 1}, kNoneLit},
        PaytableCase{"machine1", {6, 6, 0}, 18, 9, "", {6, 6, 0}, kAllLit},
        PaytableCase{"machine1", {6, 2, 3}, 24, 1, "", {6, 2, 3}, kReel1},
        PaytableCase{"machine1", {0, 1, 2}, 19, 3, "", {0, 1, 2}, kAllLit},
        PaytableCase{"machine1", {0, 9, 1.5}, 21, 0, "", {0, 9, 1}, kNoneLit},
        // Nudged before the paytable reads them: 0.5, 2.5 and 11.5 land on 1, 2 and 12.
        PaytableCase{"machine1", {0.5, 2.5, 11.5}, 22, 1, "", {1, 2, 12}, kAllLit},
        PaytableCase{"machine1", {9.5, 9.5, 9.5}, 5, 8, "", {10, 10, 10}, kAllLit},
        PaytableCase{"machine1", {3.5, 4.5, 0.5}, 22, 1, "", {3, 4, 1}, kAllLit},  // 3, then 4 and 1 reading as 1
        PaytableCase{"machine1", {1.5, 6.5, 12.5}, 25, 0, "", {1, 6, 12}, kNoneLit}));  // blanks that stay

INSTANTIATE_TEST_SUITE_P(
    Machine6, PaytableLine,
    testing::Values(PaytableCase{"machine6", {0, 0, 9}, 8, 120, "big", {0, 0, 9}, kAllLit},
                    PaytableCase{"machine6", {0, 1, 1}, 15, 20, "", {0, 1, 1}, kAllLit},
                    PaytableCase{"machine6", {0, 6, 1.5}, 20, 4, "", {0, 6, 1}, kReels12},
                    PaytableCase{"machine6", {0, 9, 9}, 14, 60, "big", {0, 9, 9}, kAllLit},
                    PaytableCase{"machine6", {0, 0, 6}, 12, 12, "", {0, 0, 6}, kAllLit},
                    PaytableCase{"machine6", {0, 1, 2}, 19, 2, "", {0, 1, 2}, kAllLit},
                    PaytableCase{"machine6", {0, 0, 0}, 2, 100, "big", {0, 0, 0}, kAllLit}));

// machine6 takes machine1's description but not its order at the end of a win count: machine1
// sounds the win's end before it opens the plinko panel, machine6 opens the panel first.
TEST(Machines1And6, OnlyMachine1SoundsTheWinEndBeforeThePlinkoPanel) {
    const std::pair<const char*, bool> cases[] = {{"machine1", true}, {"machine6", false}};
    for (const auto& [machine, soundsFirst] : cases)
        EXPECT_EQ(shippedMachine(machine).rules.soundsBeforePlinko, soundsFirst) << machine;
}

}  // namespace
}  // namespace bv::test
