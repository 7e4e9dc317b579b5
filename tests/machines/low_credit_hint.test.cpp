// Between spins, a balance below the bet shows where more credits come from, on the machines
// that let the balance go below zero; the flagship refills instead and never shows it.
#include "machines/machine_controller.h"
#include "player/balance.h"
#include "progression/game_scene.h"

namespace bv::test {
namespace {

class LowCreditHint : public GameSceneTest, public testing::WithParamInterface<const char*> {
protected:
    void enter(double credits) {
        writeBalance(store, credits);
        world.loadSceneNow(GetParam());
        frames(1);
        machine = world.find(GetParam())->component<MachineController>();
        ASSERT_NE(machine, nullptr);
    }
    bool hintShown() { return object("lowCreditHint").activeInHierarchy(); }
    void losingSpin() {
        world.random().rig({99, 0, 3, 5, 7});
        click("spinBtn");
    }
    MachineController* machine = nullptr;
};

TEST_P(LowCreditHint, ShowsBetweenSpinsWhileTheBalanceIsBelowTheBet) {
    enter(4);  // the first bet is 3
    EXPECT_FALSE(hintShown());
    losingSpin();
    frames(2);
    EXPECT_FALSE(hintShown()) << "not while the spin turns";
    run(6);
    ASSERT_LT(readBalance(store, world.log()), machine->betAmount);
    EXPECT_TRUE(hintShown());
    // Credits from anywhere (the hourly bonus, a video reward) take it away at once.
    writeBalance(store, 500);
    frames(1);
    EXPECT_FALSE(hintShown());
    // A bet above the balance brings it back.
    writeBalance(store, 2);
    frames(1);
    EXPECT_TRUE(hintShown());
}

INSTANTIATE_TEST_SUITE_P(Shipped, LowCreditHint,
                         testing::Values("machine1", "machine5", "machine9", "machine13", "machine16"));

class FlagshipCredits : public LowCreditHint {};

TEST_P(FlagshipCredits, NeverShowsTheHint) {
    enter(1);
    frames(2);
    EXPECT_FALSE(hintShown());
    losingSpin();
    run(6);
    EXPECT_FALSE(hintShown());
}

INSTANTIATE_TEST_SUITE_P(Shipped, FlagshipCredits, testing::Values("machine2"));

}  // namespace
}  // namespace bv::test
