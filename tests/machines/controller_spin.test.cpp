// The flagship's reels and lights through one spin with a fast spin: the settle into place,
// the jackpot light's flash, the fast-spin light and the late stop of reel 3.
#include <cmath>

#include "machines/controller_fixture.h"

namespace bv::test {
namespace {

class ReelTimeline : public ControllerTest {
protected:
    void SetUp() override {
        setBalance(1000);
        build({.rules = {"flagship"}});
        // Reels 1 and 2 on the wild (a jackpot each) make reel 3 spin fast; its first draw
        // (2) is dropped, the second (3: stop 1.5, a blank) is where it rests.
        world.random().rig({99, 0, 0, 0, 4, 3});
        machine->spinReel();
    }
    [[nodiscard]] float y(const char* reel) const { return world.find(reel)->transform().localPosition.y; }
    [[nodiscard]] float alpha(const char* image) const { return world.find(image)->image()->color.a; }
    /// Run frames up to game time `t`.
    void until(double t) { run(t - world.time()); }
};

TEST_F(ReelTimeline, ReelsSettleTwentyFiveUnitsIntoPlaceOverAFifthOfASecond) {
    until(0.7);
    EXPECT_FLOAT_EQ(y("reel1"), -25.0f) << "200 x 0, 25 below";
    until(0.8);
    const float mid = y("reel1");
    EXPECT_EQ(mid, std::round(mid)) << "snapped to whole units";
    EXPECT_GT(mid, -12.5f) << "eased out: past halfway at half time";
    until(0.95);
    EXPECT_FLOAT_EQ(y("reel1"), 0.0f);
}

TEST_F(ReelTimeline, JackpotLightFlashesOnceWithinFourTenths) {
    until(0.8);
    EXPECT_NEAR(alpha("jackpotLight1"), 0.5f, 0.02f);
    until(0.9);
    EXPECT_NEAR(alpha("jackpotLight1"), 1.0f, 0.02f);
    until(1.1);
    EXPECT_NEAR(alpha("jackpotLight1"), 0.0f, 0.02f) << "out again";
    EXPECT_NEAR(alpha("jackpotLight2"), 0.5f, 0.02f) << "reel 2's own flash";
}

TEST_F(ReelTimeline, FastSpinEndsReelTwosFlashAndStopsReelThreeFourSecondsLater) {
    until(1.3);
    EXPECT_FLOAT_EQ(alpha("jackpotLight2"), 0.0f) << "completed at once";
    EXPECT_DOUBLE_EQ(machine->reelSpeed, 3500);
    EXPECT_EQ(machine->spinPhase(), SpinPhase::FastSpin);
    until(1.4);
    EXPECT_NEAR(alpha("fastSpinLight"), 1.0f, 0.02f);
    until(3.2);
    EXPECT_NEAR(alpha("fastSpinLight"), 0.0f, 0.02f) << "nine flashes in 1.8 s";
    until(5.25);
    EXPECT_FALSE(interactable("spinBtn"));
    until(5.3);
    EXPECT_FLOAT_EQ(y("reel3"), 300.0f - 25.0f);
    EXPECT_DOUBLE_EQ(machine->reel3Id, 1.5);
    until(5.6);
    EXPECT_FLOAT_EQ(y("reel3"), 300.0f);
    EXPECT_TRUE(interactable("spinBtn")) << "W W blank pays 0";
}

// The spin's phases in order: the reels loop until reel 3, which goes round fast, stops at
// 5.3 s; the paytable is read at once and the win (0) counts until 5.4 s.
TEST_F(ReelTimeline, TheSpinGoesThroughItsPhasesInOrder) {
    struct At {
        double t;
        SpinPhase phase;
    };
    const At kPhases[] = {
        {0.5, SpinPhase::Reels},       {1.2, SpinPhase::Reels},    {1.35, SpinPhase::FastSpin},
        {5.25, SpinPhase::FastSpin},   {5.35, SpinPhase::Counting}, {5.6, SpinPhase::Idle},
    };
    for (const At& at : kPhases) {
        until(at.t);
        EXPECT_EQ(machine->spinPhase(), at.phase) << "at " << at.t << " s";
    }
}

TEST_F(ReelTimeline, NoSecondSpinStartsWhileOneIsUnderWay) {
    const int spins = machine->totalSpin;
    for (double t : {0.5, 1.35, 5.35}) {
        until(t);
        machine->spinReel();
        EXPECT_EQ(machine->totalSpin, spins) << "at " << t << " s";
    }
    until(5.6);
    world.random().rig({99, 0, 1, 3, 5});
    machine->spinReel();
    EXPECT_EQ(machine->totalSpin, spins + 1) << "after the count";
}

}  // namespace
}  // namespace bv::test
