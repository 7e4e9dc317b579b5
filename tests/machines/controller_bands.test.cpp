// Every band of each machine's band table, one forced spin each at a bet of 3 from a balance
// of 1,000: where the reels come to rest, what the balance ends at and whether the bonus
// wheel opens. A band that leaves the reels to their draw takes the rigged draws instead.
#include "machines/controller_fixture.h"

namespace bv::test {
namespace {

struct BandCase {
    const char* machine;
    int symbolOdd;
    std::array<double, 3> stops;
    std::int64_t pays;  ///< multiple of the bet
    bool wheel = false;
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << c.machine << " symbolOdd " << c.symbolOdd; }

class BandWalk : public ControllerTest, public testing::WithParamInterface<BandCase> {};

TEST_P(BandWalk, ReachesItsLineAndBooksItsPay) {
    const BandCase& c = GetParam();
    setBalance(1000);
    build({.type = c.machine, .rules = {}, .withAdManager = false});
    // odds 0 forces; the three stop draws (and a fourth for reel 3 after a fast spin, and the
    // overlay's draw) are made whatever the band says. Draw value 1, 3, 5 is 0.5, 1.5, 2.5.
    world.random().rig({0, c.symbolOdd, 1, 3, 5, 0, 0});
    machine->spinReel();
    run(8);
    EXPECT_EQ((std::array<double, 3>{machine->reel1Id, machine->reel2Id, machine->reel3Id}), c.stops);
    EXPECT_EQ(balance(), 1000 - 3 + 3 * c.pays);
    EXPECT_EQ(shown("spinWheelGame"), c.wheel);
}

INSTANTIATE_TEST_SUITE_P(
    Machine5, BandWalk,
    testing::Values(BandCase{"machine5", 1, {0, 0, 6}, 100}, BandCase{"machine5", 4, {0, 0, 0}, 50},
                    BandCase{"machine5", 9, {1, 1, 1}, 25}, BandCase{"machine5", 19, {5, 5, 5}, 8},
                    BandCase{"machine5", 34, {4, 4, 4}, 6}, BandCase{"machine5", 54, {2, 2, 2}, 4},
                    BandCase{"machine5", 59, {7, 7, 7}, 0, true}, BandCase{"machine5", 60, {3, 3, 3}, 3}));

INSTANTIATE_TEST_SUITE_P(
    Machine7, BandWalk,
    testing::Values(BandCase{"machine7", 1, {0, 6, 6}, 120}, BandCase{"machine7", 4, {0, 6, 0}, 50},
                    BandCase{"machine7", 7, {0, 0, 0}, 30}, BandCase{"machine7", 12, {1, 1, 1}, 10},
                    BandCase{"machine7", 21, {5, 5, 5}, 6}, BandCase{"machine7", 34, {4, 4, 4}, 4},
                    BandCase{"machine7", 59, {2, 2, 2}, 2}, BandCase{"machine7", 89, {3, 3, 3}, 2},
                    BandCase{"machine7", 94, {7, 7, 7}, 0},  // no wheel on this machine
                    BandCase{"machine7", 95, {0.5, 1.5, 2.5}, 0}));

INSTANTIATE_TEST_SUITE_P(
    Machine8, BandWalk,
    testing::Values(BandCase{"machine8", 1, {0, 0, 0}, 100}, BandCase{"machine8", 4, {5, 5, 5}, 10},
                    BandCase{"machine8", 9, {1, 1, 1}, 30}, BandCase{"machine8", 19, {5, 5, 5}, 10},
                    BandCase{"machine8", 34, {4, 4, 4}, 8}, BandCase{"machine8", 54, {2, 2, 2}, 6},
                    BandCase{"machine8", 59, {7, 7, 7}, 0, true}, BandCase{"machine8", 99, {3, 3, 3}, 3}));

INSTANTIATE_TEST_SUITE_P(
    Machine9, BandWalk,
    testing::Values(BandCase{"machine9", 1, {0, 0, 6}, 100}, BandCase{"machine9", 4, {0, 0, 0}, 30},
                    BandCase{"machine9", 9, {1, 1, 1}, 10}, BandCase{"machine9", 19, {5, 5, 5}, 7},
                    BandCase{"machine9", 34, {4, 4, 4}, 5}, BandCase{"machine9", 54, {2, 2, 2}, 3},
                    BandCase{"machine9", 59, {7, 7, 7}, 0, true}, BandCase{"machine9", 60, {3, 3, 3}, 2}));

INSTANTIATE_TEST_SUITE_P(
    Machines10To12, BandWalk,
    testing::Values(BandCase{"machine10", 3, {0, 0, 0}, 200}, BandCase{"machine10", 4, {1, 1, 1}, 80},
                    BandCase{"machine10", 9, {1, 1, 1}, 80}, BandCase{"machine10", 19, {5, 5, 5}, 20},
                    BandCase{"machine10", 34, {4, 4, 4}, 10}, BandCase{"machine10", 54, {2, 2, 2}, 8},
                    BandCase{"machine10", 59, {7, 7, 7}, 0}, BandCase{"machine10", 99, {3, 3, 3}, 6},
                    BandCase{"machine11", 4, {0, 0, 0}, 200}, BandCase{"machine11", 5, {1, 1, 1}, 80},
                    BandCase{"machine11", 55, {7, 7, 7}, 0}, BandCase{"machine11", 60, {3, 3, 3}, 6},
                    BandCase{"machine12", 4, {0, 0, 0}, 100}, BandCase{"machine12", 9, {1, 1, 1}, 25},
                    BandCase{"machine12", 19, {5, 5, 5}, 10}, BandCase{"machine12", 34, {4, 4, 4}, 8},
                    BandCase{"machine12", 54, {2, 2, 2}, 6}, BandCase{"machine12", 55, {7, 7, 7}, 0, true},
                    BandCase{"machine12", 60, {3, 3, 3}, 3}));

// machine13's band below 73 leaves reels 1 and 2 to their draws (0.5 and 1.5 here), and the
// nudge pass then pulls reel 1 onto the wild.
INSTANTIATE_TEST_SUITE_P(
    Machine13, BandWalk,
    testing::Values(BandCase{"machine13", 4, {0, 0, 0}, 120}, BandCase{"machine13", 11, {1, 1, 1}, 40},
                    BandCase{"machine13", 20, {6, 6, 6}, 30}, BandCase{"machine13", 32, {3, 3, 3}, 15},
                    BandCase{"machine13", 47, {5, 5, 5}, 8}, BandCase{"machine13", 67, {4, 4, 4}, 6},
                    BandCase{"machine13", 72, {0, 1.5, 7}, 0, true}, BandCase{"machine13", 73, {2, 2, 2}, 4}));

INSTANTIATE_TEST_SUITE_P(
    Machine15, BandWalk,
    testing::Values(BandCase{"machine15", 1, {0, 0, 0}, 120}, BandCase{"machine15", 4, {6, 6, 6}, 60},
                    BandCase{"machine15", 9, {3, 3, 3}, 20}, BandCase{"machine15", 19, {1, 1, 1}, 5},
                    BandCase{"machine15", 34, {5, 5, 5}, 3}, BandCase{"machine15", 54, {4, 4, 4}, 2},
                    BandCase{"machine15", 59, {7, 7, 7}, 0, true}, BandCase{"machine15", 60, {2, 2, 2}, 1}));

INSTANTIATE_TEST_SUITE_P(
    Machine16, BandWalk,
    testing::Values(BandCase{"machine16", 1, {0, 0, 0}, 40}, BandCase{"machine16", 4, {6, 6, 6}, 600},
                    BandCase{"machine16", 9, {1, 1, 1}, 25}, BandCase{"machine16", 16, {8, 8, 8}, 15},
                    BandCase{"machine16", 27, {5, 5, 5}, 8}, BandCase{"machine16", 42, {4, 4, 4}, 6},
                    BandCase{"machine16", 62, {2, 2, 2}, 4}, BandCase{"machine16", 67, {7, 7, 7}, 0, true},
                    BandCase{"machine16", 68, {3, 3, 3}, 2}));

// The threshold: odds 14 forces the band, odds 15 leaves every reel to its draw.
TEST_F(ControllerTest, OddsOfFifteenAreNotForced) {
    setBalance(1000);
    build({.type = "machine9", .rules = {}, .withAdManager = false});
    world.random().rig({15, 1, 1, 3, 5});
    machine->spinReel();
    run(3);
    EXPECT_EQ((std::array<double, 3>{machine->reel1Id, machine->reel2Id, machine->reel3Id}),
              (std::array<double, 3>{0.5, 1.5, 2.5}));
    world.random().rig({14, 1, 1, 3, 5, 0, 0});
    machine->spinReel();
    run(8);
    EXPECT_EQ((std::array<double, 3>{machine->reel1Id, machine->reel2Id, machine->reel3Id}),
              (std::array<double, 3>{0, 0, 6}));
}

}  // namespace
}  // namespace bv::test

namespace bv::test {
namespace {

// machine1 and machine6: a band that leaves reels 1 and 2 to their draws (0.5 and 1.5) still
// has them nudged (0.5 onto 1) before the paytable reads them.
INSTANTIATE_TEST_SUITE_P(
    Machines1And6, BandWalk,
    testing::Values(BandCase{"machine1", 1, {0, 0, 0}, 100}, BandCase{"machine1", 6, {9, 9, 9}, 30},
                    BandCase{"machine1", 16, {6, 6, 6}, 3}, BandCase{"machine1", 31, {11, 11, 11}, 8},
                    BandCase{"machine1", 56, {5, 5, 5}, 6}, BandCase{"machine1", 89, {6, 6, 6}, 3},
                    BandCase{"machine1", 94, {1, 1.5, 8}, 0, true}, BandCase{"machine1", 95, {1, 1.5, 2}, 0},
                    BandCase{"machine6", 1, {0, 0, 0}, 100}, BandCase{"machine6", 94, {1, 1.5, 8}, 0, true}));

INSTANTIATE_TEST_SUITE_P(
    Machine3, BandWalk,
    testing::Values(BandCase{"machine3", 1, {0, 0, 0}, 120}, BandCase{"machine3", 4, {5, 5, 5}, 10},
                    BandCase{"machine3", 9, {1, 1, 1}, 15}, BandCase{"machine3", 19, {5, 5, 5}, 10},
                    BandCase{"machine3", 34, {4, 4, 4}, 6}, BandCase{"machine3", 54, {2, 2, 2}, 4},
                    BandCase{"machine3", 59, {7, 7, 7}, 0, true}, BandCase{"machine3", 60, {3, 3, 3}, 3}));

// machine4 has no wheel: its band 90 to 94 puts reel 3 on the stop that pays nothing.
INSTANTIATE_TEST_SUITE_P(
    Machine4, BandWalk,
    testing::Values(BandCase{"machine4", 1, {0, 0, 0}, 100}, BandCase{"machine4", 2, {0, 6, 0}, 40},
                    BandCase{"machine4", 4, {0, 8, 0}, 20}, BandCase{"machine4", 9, {1, 1, 1}, 15},
                    BandCase{"machine4", 16, {7, 7, 7}, 12}, BandCase{"machine4", 25, {5, 5, 5}, 6},
                    BandCase{"machine4", 39, {4, 4, 4}, 4}, BandCase{"machine4", 59, {2, 2, 2}, 2},
                    BandCase{"machine4", 89, {3, 3, 3}, 3}, BandCase{"machine4", 94, {0.5, 1.5, 8}, 0},
                    BandCase{"machine4", 95, {0.5, 1.5, 2.5}, 0}));

}  // namespace
}  // namespace bv::test
