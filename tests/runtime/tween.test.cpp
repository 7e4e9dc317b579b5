// Tweens in virtual time: values along the way, loops, kills, speed, snapping, targets.
#include <gtest/gtest.h>

#include "support/world_fixture.h"

namespace bv::test {
namespace {

class TweenTest : public WorldTest {
protected:
    void SetUp() override {
        box = &world.createRoot("box");
        box->addImage().color.a = 0;
    }
    float y() const { return box->transform().localPosition.y; }
    float alpha() const { return box->image()->color.a; }
    TweenManager& tweens() { return world.tweens(); }
    GameObject* box = nullptr;
};

TEST_F(TweenTest, LinearValueFollowsTimeAndCompletesOnTheFrameItEnds) {
    int done = 0;
    tweens().to(*box, TweenProperty::LocalY, 60, 1.0).ease(Ease::Linear).onComplete([&] { ++done; });
    frames(30);
    EXPECT_NEAR(y(), 30, 1e-3);
    frames(29);
    EXPECT_EQ(done, 0);
    frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(y(), 60);
    frames(10);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTest, YoyoLoopsGoThereAndBack) {
    // Two yoyo loops of 0.2 s: up to 1 by 0.2 s and back to 0 by 0.4 s.
    tweens().to(*box, TweenProperty::Alpha, 1, 0.2).ease(Ease::Linear).loops(2, LoopType::Yoyo);
    frames(6);
    EXPECT_NEAR(alpha(), 0.5, 1e-3);
    frames(9);
    EXPECT_NEAR(alpha(), 0.75, 1e-3);  // 0.25 s: a quarter of the way back
    frames(9);
    EXPECT_FLOAT_EQ(alpha(), 0);
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTest, RestartLoopsJumpBackToTheStart) {
    tweens().to(*box, TweenProperty::LocalY, 100, 0.5).ease(Ease::Linear).loops(3, LoopType::Restart);
    frames(45);  // 0.75 s: halfway through the second loop
    EXPECT_NEAR(y(), 50, 1e-2);
}

TEST_F(TweenTest, DelayHoldsTheStartValueUntilItPasses) {
    box->transform().localPosition.y = 10;
    tweens().to(*box, TweenProperty::LocalY, 70, 1.0).ease(Ease::Linear).delay(0.5);
    box->transform().localPosition.y = 20;  // the start value is read when the delay ends
    frames(30);
    EXPECT_FLOAT_EQ(y(), 20);
    frames(30);
    EXPECT_NEAR(y(), 45, 1e-3);
}

TEST_F(TweenTest, SpeedBasedDurationFollowsTheDistance) {
    box->transform().localPosition.y = 1700;
    int done = 0;
    tweens().to(*box, TweenProperty::LocalY, -300, 2300).speedBased().ease(Ease::Linear).onComplete([&] { ++done; });
    frames(52);  // 2000 / 2300 s = 0.8696 s = 52.2 frames
    EXPECT_EQ(done, 0);
    frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(y(), -300);
}

TEST_F(TweenTest, SnappingKeepsWholeUnits) {
    box->transform().localPosition.y = 175;
    tweens().to(*box, TweenProperty::LocalY, 200, 0.2).snap();
    for (int i = 0; i < 12; ++i) {
        frames(1);
        EXPECT_EQ(y(), std::round(y()));
    }
    EXPECT_FLOAT_EQ(y(), 200);
}

TEST_F(TweenTest, OutBackOvershootsByItsSetting) {
    tweens().to(*box, TweenProperty::Rotation, -100, 1.0).ease(Ease::OutBack, 0.3f);
    float lowest = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        lowest = std::min(lowest, box->transform().rotation);
    }
    EXPECT_LT(lowest, -100.1f);  // passes the target a little
    EXPECT_GT(lowest, -101.0f);  // far less than the default overshoot (about 10 %) would
    EXPECT_FLOAT_EQ(box->transform().rotation, -100);
}

TEST_F(TweenTest, KillWithoutCompletingLeavesTheValueAndSkipsTheCallback) {
    int done = 0;
    tweens().to(*box, TweenProperty::LocalY, 60, 1.0).ease(Ease::Linear).id(TweenId::of(box->handle())).onComplete([&] { ++done; });
    frames(30);
    EXPECT_EQ(tweens().kill(TweenId::of(box->handle())), 1);
    frames(60);
    EXPECT_NEAR(y(), 30, 1e-3);
    EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, KillWithCompletingJumpsToTheEndStateAndRunsTheCallback) {
    int done = 0;
    tweens().to(*box, TweenProperty::Alpha, 1, 0.2).loops(2, LoopType::Yoyo).onComplete([&] { ++done; });
    tweens().to(*box, TweenProperty::LocalY, 60, 1.0).onComplete([&] { ++done; });
    frames(5);
    EXPECT_EQ(tweens().killTarget(box->handle(), /*complete=*/true), 2);
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(alpha(), 0);  // an even yoyo ends where it began
    EXPECT_FLOAT_EQ(y(), 60);
}

TEST_F(TweenTest, KillByTagLeavesOtherTweensAlone) {
    tweens().to(*box, TweenProperty::LocalY, 60, 1.0).id(TweenId::tag("reel"));
    tweens().to(*box, TweenProperty::Alpha, 1, 1.0);
    EXPECT_EQ(tweens().kill(TweenId::tag("reel")), 1);
    EXPECT_EQ(tweens().activeCount(), 1u);
}

TEST_F(TweenTest, ImageAndTransformKillsAreSeparate) {
    tweens().to(*box, TweenProperty::LocalY, 60, 1.0);
    tweens().to(*box, TweenProperty::Alpha, 1, 1.0);
    EXPECT_EQ(tweens().killTargetImage(box->handle()), 1);
    EXPECT_EQ(tweens().killTargetTransform(box->handle()), 1);
}

TEST_F(TweenTest, CompletionThatStartsTheNextLoopKeepsLooping) {
    // The reel loop: each completion puts the reel back on top and starts again.
    int loops = 0;
    std::function<void()> restart = [&] {
        box->transform().localPosition.y = 1700;
        ++loops;
        tweens().to(*box, TweenProperty::LocalY, -300, 2300).speedBased().ease(Ease::Linear).onComplete(restart);
    };
    restart();
    frames(180);  // 3 s: three whole loops of 0.87 s (each rounded up to a frame)
    EXPECT_EQ(loops, 4);
    EXPECT_EQ(tweens().activeCount(), 1u);
}

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensWithoutCallbacks) {
    int done = 0;
    tweens().to(*box, TweenProperty::LocalY, 60, 0.1).onComplete([&] { ++done; });
    frames(2);
    world.destroy(*box);
    frames(1);
    EXPECT_EQ(tweens().activeCount(), 0u);
    frames(20);
    EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, ATweenOnAMissingImageDoesNothing) {
    GameObject& plain = world.createRoot("plain");
    tweens().to(plain, TweenProperty::Alpha, 1, 0.1);
    frames(10);
    EXPECT_EQ(plain.image(), nullptr);
}

TEST_F(TweenTest, ScaleTweensEveryAxis) {
    box->transform().localScale = {0, 0, 0};
    tweens().to(*box, TweenProperty::Scale, 1, 0.4).ease(Ease::OutBack);
    frames(30);
    EXPECT_EQ(box->transform().localScale, (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, ScaleXLeavesTheOtherAxesAlone) {
    tweens().to(*box, TweenProperty::ScaleX, 2, 0.1);
    frames(10);
    EXPECT_EQ(box->transform().localScale, (Vec3{2, 1, 1}));
}

}  // namespace
}  // namespace bv::test

namespace bv::test {
namespace {

// Far into a long run the clock's rounding passes a nanosecond: a tween must still end on
// the wake-up that reaches its end, not leave fast-forward waking at that instant again.
TEST_F(TweenTest, EndsOnTimeFarIntoALongRun) {
    for (const double at : {5e6, 3e7, 1e9}) {
        for (const double duration : {1.0 / 60, 0.1, 0.7}) {
            world.fastForward(at - world.time());
            int done = 0;
            tweens().to(*box, TweenProperty::LocalY, 5, duration).onComplete([&] { ++done; });
            const auto before = world.frameCount();
            world.fastForward(1.0);
            EXPECT_EQ(done, 1) << at << " s, " << duration << " s";
            EXPECT_LE(world.frameCount() - before, 3u) << at << " s, " << duration << " s";
        }
    }
}

}  // namespace
}  // namespace bv::test
