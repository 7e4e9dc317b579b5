// Whole spins of machines 13 to 16 through the machine controller, from rigged draws: the
// draws every spin takes (machine14 takes odds and symbolOdd and never reads them), the
// nudge pass before machine13 pays, the fast spin that the multiplying wilds of machine15 and
// the 6 of machine16 start, and machine16's bonus amount paid through the win count.
#include "machines/controller_fixture.h"

namespace bv::test {
namespace {

struct SpinCase {
    const char* what;
    const char* machine;
    std::vector<int> rig;  // odds, symbolOdd, then each stop draw (reel 3 twice after a fast spin)
    std::array<double, 3> stops;  // as the payout reads them
    bool fastSpin;
    double win;  // at the lowest bet, 3
    bool wheel;
};

class LateMachineSpin : public ControllerTest, public testing::WithParamInterface<SpinCase> {};

TEST_P(LateMachineSpin, StopsAndPaysAsItsDataSays) {
    const SpinCase& c = GetParam();
    setBalance(1000);
    build({.type = c.machine, .rules = {}, .withAdManager = false});
    world.random().rig(c.rig);
    machine->spinReel();
    EXPECT_EQ(machine->odds, c.rig[0]) << "odds is drawn first";
    EXPECT_EQ(machine->symbolOdd, c.rig[1]) << "symbolOdd second";
    run(1.3 + 1.0 / 60);
    EXPECT_EQ(machine->reelSpeed == 3500, c.fastSpin) << "reel 3 spins fast";
    run(c.fastSpin ? 4 + 4 : 4);
    EXPECT_EQ(world.random().riggedLeft(), 0u) << "every rigged value is one of the spin's draws";
    EXPECT_EQ((std::array<double, 3>{machine->reel1Id, machine->reel2Id, machine->reel3Id}), c.stops);
    EXPECT_EQ(balance(), 1000 - 3 + c.win);
    EXPECT_EQ(world.find("spinWheelGame") != nullptr, c.wheel);
}

INSTANTIATE_TEST_SUITE_P(
    Machines13To16, LateMachineSpin,
    testing::Values(
        // machine14 draws both values and reads neither: the stops are those of a machine
        // with a band table whose odds came out high.
        SpinCase{"14: odds 0", "machine14", {0, 1, 4, 9, 13}, {2, 4.5, 6.5}, false, 0, false},
        SpinCase{"14: odds 14, symbolOdd 57", "machine14", {14, 57, 5, 11, 14}, {2.5, 5.5, 7}, false, 0, true},
        SpinCase{"15 with odds 99, the same draws", "machine15", {99, 57, 5, 11, 14}, {2.5, 5.5, 7}, false, 0, true},
        // The x2 and x3 wilds on reels 1 and 2 spin reel 3 fast; its second draw is kept.
        SpinCase{"15: x2, x3 and then 1: 5 x 6", "machine15", {99, 0, 6, 12, 0, 2}, {3, 6, 1}, true, 90, false},
        SpinCase{"16: band below 5 is 4 4 M, with a fast spin", "machine16", {0, 3, 0, 0, 0, 0}, {6, 6, 6}, true, 1800,
                 false},
        SpinCase{"16: three of the ninth symbol", "machine16", {99, 0, 16, 16, 16}, {8, 8, 8}, false, 45, false},
        // Reels resting beside the wild are pulled onto it before the payout.
        SpinCase{"13: -0.5, 1, 1 nudged to three of a kind with a wild", "machine13", {99, 0, -1, 2, 2}, {0, 1, 1},
                 false, 360, false}));

struct BonusCase {
    double amount;
    double credited;
    const char* shown;
    const char* credit;
};

class BonusCoin : public ControllerTest, public testing::WithParamInterface<BonusCase> {};

TEST_P(BonusCoin, CreditsTheWholePartAtTheCountsEnd) {
    const BonusCase& c = GetParam();
    setBalance(1000);
    build({.type = "machine16", .rules = {"bonusCoin"}, .withAdManager = false});
    machine->collectBonusCoin(c.amount);
    run(1.0);
    EXPECT_EQ(balance(), 1000) << "nothing is booked while the count runs";
    run(0.2);
    EXPECT_EQ(balance(), 1000 + c.credited);
    EXPECT_EQ(text("winText"), std::string(c.shown));
    EXPECT_EQ(text("creditText"), std::string(c.credit));
}

INSTANTIATE_TEST_SUITE_P(Machine16, BonusCoin,
                         testing::Values(BonusCase{250, 250, "250", "1,250"},
                                         // The display rounds; the balance takes the whole part.
                                         BonusCase{99.9, 99, "100", "1,099"}, BonusCase{1234.5, 1234, "1,235", "2,234"}));

TEST_F(ControllerTest, Machine16BonusCoinDuringASpinLeavesTheButtonsToTheSpin) {
    setBalance(1000);
    build({.type = "machine16", .rules = {"bonusCoin"}, .withAdManager = false});
    world.random().rig({99, 0, 4, 8, 10});  // 2, 4, 5: 1 x 3, counted from 1.3 s
    machine->spinReel();
    run(0.1);
    machine->collectBonusCoin(20);
    run(1.15);  // the bonus count (1.1 s) has ended; reel 3 has not stopped yet
    EXPECT_EQ(balance(), 1000 - 3 + 20);
    EXPECT_FALSE(interactable("spinBtn"));
    run(0.3);  // the spin's count of 3 ends at once: it is not above the 20 shown
    EXPECT_EQ(balance(), 1000 - 3 + 20 + 3);
    EXPECT_TRUE(interactable("spinBtn"));
}

TEST_F(ControllerTest, Machine16BonusCoinEndingDuringAnAutomaticSpinStartsNoSpinOverIt) {
    // Automatic spinning starts the next spin at the count's end; a bonus count that ends
    // while a spin turns leaves that to the spin, which is followed by exactly one.
    setBalance(1000);
    build({.type = "machine16", .rules = {"bonusCoin"}, .withAdManager = false});
    world.random().rig({99, 0, 4, 8, 10, 99, 0, 4, 8, 10});
    machine->autoSpin = true;
    machine->spinReel();
    run(0.1);
    machine->collectBonusCoin(20);
    run(1.15);  // the bonus count has ended over the turning reels
    EXPECT_EQ(machine->totalSpin, 1);
    EXPECT_EQ(balance(), 1000 - 3 + 20);
    run(0.3);  // the spin's count ends and the automatic spin follows it
    EXPECT_EQ(machine->totalSpin, 2);
    EXPECT_EQ(machine->spinPhase(), SpinPhase::Reels);
    EXPECT_EQ(balance(), 1000 - 3 + 20 + 3 - 3) << "one bet for the one spin that followed";
}

}  // namespace
}  // namespace bv::test
