// The spin-streak bar on every shipped machine: filled by totalSpin x 0.04 and emptied by the
// plinko panel every 25 spins. What machines 9 to 16 share beyond the template: reels looping
// from 1700, a random stop draw that keeps every value (7 comes up as 7), and reel 3's picture
// 7 never highlighted.
#include "machines/machine_controller.h"
#include "machine_data/reel_rules.h"
#include "player/balance.h"
#include "progression/game_scene.h"

namespace bv::test {
namespace {

class StreakMachine : public GameSceneTest, public testing::WithParamInterface<const char*> {
protected:
    void enter() {
        writeBalance(store, 1000000);
        world.loadSceneNow(GetParam());
        frames(1);
        machineObject = world.find(GetParam());
        ASSERT_NE(machineObject, nullptr);
        machine = machineObject->component<MachineController>();
        ASSERT_NE(machine, nullptr);
    }
    float streak() { return object("spinStreak").image()->fillAmount; }
    /// An unforced spin on blanks (stops 1.5, 2.5, 3.5 on every machine), run to its count's end.
    void losingSpin() {
        world.random().rig({99, 0, 3, 5, 7});
        click("spinBtn");
        run(2.5);
    }

    GameObject* machineObject = nullptr;
    MachineController* machine = nullptr;
};

TEST_P(StreakMachine, FillsTheBarUntilThePlinkoPanelEmptiesIt) {
    enter();
    EXPECT_TRUE(object("spinStreak").activeInHierarchy());
    EXPECT_FLOAT_EQ(streak(), 0);
    losingSpin();
    EXPECT_FLOAT_EQ(streak(), 0.04f);
    machine->totalSpin = 24;
    losingSpin();
    EXPECT_FLOAT_EQ(streak(), 1.0f);  // full on the 25th spin
    EXPECT_NE(machineObject->child("plinko"), nullptr);  // the plinko panel opened...
    EXPECT_EQ(machine->totalSpin, 0);                       // ...and the streak starts again
    world.destroy(*machineObject->child("plinko"));
    frames(1);
    losingSpin();
    EXPECT_FLOAT_EQ(streak(), 0.04f);
}

TEST_P(StreakMachine, LoopsFrom1700AndKeepsEveryDrawValue) {
    enter();
    machine->spinReel();
    for (const char* reel : {"reel1", "reel2", "reel3"}) EXPECT_FLOAT_EQ(object(reel).transform().localPosition.y, 1700);
    const MachineData& data = machine->data();
    for (int reel = 0; reel < 3; ++reel)
        for (int r = stopDrawRange(data).min; r < stopDrawRange(data).maxExclusive; ++r)
            EXPECT_EQ(stopFromDraw(data, reel, r), r * 0.5) << "reel " << reel + 1 << ", draw " << r;
    EXPECT_EQ(data.wheelSymbolId, 7);
}

INSTANTIATE_TEST_SUITE_P(Shipped, StreakMachine,
                         testing::Values("machine9", "machine10", "machine11", "machine12", "machine13", "machine14",
                                         "machine15", "machine16"));

// Plinko opens every 25 spins on every machine, so machines 1 to 8 show the same bar of the
// way to it as the others.
class PlinkoProgress : public StreakMachine {};

TEST_P(PlinkoProgress, FillsTheBarUntilThePlinkoPanelEmptiesIt) {
    enter();
    EXPECT_TRUE(object("spinStreak").activeInHierarchy());
    EXPECT_FLOAT_EQ(streak(), 0);
    losingSpin();
    EXPECT_FLOAT_EQ(streak(), 0.04f);
    machine->totalSpin = 24;
    losingSpin();
    EXPECT_FLOAT_EQ(streak(), 1.0f);
    ASSERT_NE(machineObject->child("plinko"), nullptr);
    EXPECT_EQ(machine->totalSpin, 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, PlinkoProgress,
                         testing::Values("machine1", "machine3", "machine4", "machine5", "machine6", "machine7",
                                         "machine8"));

}  // namespace
}  // namespace bv::test
