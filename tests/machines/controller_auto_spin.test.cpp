// Automatic spinning in the flagship: the next spin starts 0.5 s after a count ends, even
// while a big win's coins still fly, so the coin burst's end can come due in the middle of
// that next spin. It must neither give the buttons back then nor start a spin over it.
#include "machines/controller_fixture.h"

namespace bv::test {
namespace {

class AutoSpinOverCoins : public ControllerTest {
protected:
    void SetUp() override {
        setBalance(10'000);
        build({.rules = {"flagship"}, .withAdManager = true});
        ads = world.find("adManager")->component<AdManager>();
        machine->autoSpin = true;
    }
    // A big win: forced W W W (odds 0, symbolOdd 3), reels 1 and 2 on the wild spin reel 3
    // fast (a fourth stop draw), then the overlay draw. Payout 5.3 s after the spin, count
    // of 150 ends at 6.4 s, the next automatic spin starts at 6.9 s, the coins go at 9.3 s.
    static constexpr int kBigWin[] = {0, 3, 0, 0, 0, 0, 70};
    AdManager* ads = nullptr;
};

TEST_F(AutoSpinOverCoins, TheCoinsEndingMidSpinLeaveTheButtonsDisabled) {
    // Second spin: W and 1 on reels 1 and 2 spin reel 3 fast until 12.2 s; it stops on 1:
    // one W and two 1 pay 75 x bet, at the bet that was taken.
    std::vector<int> draws(std::begin(kBigWin), std::end(kBigWin));
    draws.insert(draws.end(), {99, 0, 0, 2, 4, 2, 70});
    world.random().rig(draws);
    machine->spinReel();
    run(7.0);
    ASSERT_EQ(machine->totalSpin, 2) << "the automatic spin followed";
    machine->stopAutoSpin();
    run(2.4);  // 9.4 s: the first spin's coins are gone, the second spin's reel 3 still turns
    EXPECT_FALSE(shown("coinAnim"));
    for (const char* button : {"spinBtn", "betOneBtn", "betMaxBtn", "betMinusBtn"})
        EXPECT_FALSE(interactable(button)) << button;
    run(7.9);  // paid at 12.2 s; that burst ends at 16.2 s and gives the buttons back
    EXPECT_EQ(balance(), 10'000 - 3 + 150 - 3 + 225);
    EXPECT_TRUE(interactable("betMaxBtn"));
}

TEST_F(AutoSpinOverCoins, WithFreeSpinsTheCoinsEndingStartNoSecondSpin) {
    world.forEachObject([](GameObject& o) {
        if (o.name() == "timerObj") o.setActive(true);
    });
    rewards->grantFreeSpins(5);
    // Then losing spins (blanks): the second starts at 6.9 s, the third at 8.8 s; the
    // coins end at 9.3 s while the third turns.
    std::vector<int> draws(std::begin(kBigWin), std::end(kBigWin));
    for (int i = 0; i < 4; ++i) draws.insert(draws.end(), {99, 0, 1, 3, 5});
    world.random().rig(draws);
    machine->spinReel();
    run(9.35);
    EXPECT_EQ(machine->totalSpin, 3);
    run(1.0);  // the third spin's payout at 10.1 s
    EXPECT_EQ(rewards->freeSpinsLeft(), 2) << "one payout per spin";
}

}  // namespace
}  // namespace bv::test
