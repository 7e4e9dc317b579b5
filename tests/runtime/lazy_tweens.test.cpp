// Loops stepped lazily (forever, or blinks of many loops) read as frame-by-frame stepping
// leaves them, and a blink ends and completes in the frame it would have: each scenario runs
// in a world that steps every tween and in one that steps loops only when read, and what it
// reads along the way must be the same, bit for bit.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/world_fixture.h"

namespace bv::test {
namespace {

struct Scene {
    WorldHarness h;
    GameObject* light;
    GameObject* other;
    std::vector<float> seen;
    explicit Scene(bool lazy) {
        h.world.tweens().setLazy(lazy);
        light = &h.world.createRoot("light");
        light->addImage();
        other = &h.world.createRoot("other");
        other->addImage();
    }
    void read() {
        seen.push_back(light->image()->color.a);
        seen.push_back(light->transform().localScale.y);
    }
};

struct Case {
    const char* name;
    std::function<void(Scene&)> play;
};

void loopForever(Scene& s) {
    s.h.world.tweens().to(*s.light, TweenProperty::Alpha, 0, 0.37).loops(-1, LoopType::Yoyo);
    s.h.world.tweens().to(*s.light, TweenProperty::Scale, 2, 0.5).ease(Ease::Linear).loops(-1);
}

const Case kCases[] = {
    {"ReadNowAndThen",
     [](Scene& s) {
         loopForever(s);
         for (int i = 0; i < 12; ++i) {
             s.h.frames(17);
             s.read();
         }
     }},
    {"AWriteHoldsUntilTheNextFrame",
     [](Scene& s) {
         loopForever(s);
         s.h.frames(9);
         s.light->image()->color.a = 0.3f;
         s.read();  // still 0.3: no frame has stepped the loop since
         s.h.frames(1);
         s.read();
     }},
    {"ACompletionReadsLoopsMadeBeforeAndAfterIt",
     [](Scene& s) {
         // The loop made first was stepped earlier in the same frame; the one made after the
         // finishing tween still shows the frame before.
         s.h.world.tweens().to(*s.light, TweenProperty::Alpha, 0, 0.37).loops(-1, LoopType::Yoyo);
         s.h.world.tweens().to(*s.other, TweenProperty::LocalX, 5, 0.4).onComplete([&s] { s.read(); });
         s.h.world.tweens().to(*s.light, TweenProperty::Scale, 2, 0.5).ease(Ease::Linear).loops(-1);
         s.h.frames(40);
     }},
    {"ANewTweenStartsFromWhereTheLoopIs",
     [](Scene& s) {
         loopForever(s);
         s.h.frames(13);
         s.h.world.tweens().to(*s.light, TweenProperty::Alpha, 1, 0.2).delay(0.1);
         for (int i = 0; i < 30; ++i) {
             s.h.frames(1);
             s.read();
         }
     }},
    {"AKillLeavesTheLastFramesValue",
     [](Scene& s) {
         loopForever(s);
         s.h.frames(23);
         s.h.world.tweens().killTargetImage(s.light->handle());
         s.h.frames(5);
         s.read();
         s.h.world.tweens().killTarget(s.light->handle(), true);
         s.h.frames(5);
         s.read();
     }},
    {"BlinksEndAndCompleteInTheirFrameInCreationOrder",
     [](Scene& s) {
         // Two blinks that end in the same frame, one on each object, and a forever loop:
         // the completions read both objects, in the order the blinks were made.
         auto& tweens = s.h.world.tweens();
         tweens.to(*s.light, TweenProperty::Alpha, 0, 0.3).loops(8, LoopType::Yoyo).onComplete([&s] {
             s.read();
             s.seen.push_back(s.other->image()->color.a);
         });
         tweens.to(*s.other, TweenProperty::Alpha, 0, 0.4).loops(6, LoopType::Yoyo).onComplete([&s] {
             s.seen.push_back(s.other->image()->color.a);
             s.read();
         });
         tweens.to(*s.light, TweenProperty::Scale, 2, 0.5).ease(Ease::Linear).loops(-1);
         s.h.frames(50);
         s.read();
         s.h.world.fastForward(3);  // jumps from wake-up to wake-up: the blinks' ends among them
         s.read();
         s.h.frames(3);
         s.read();
     }},
    {"AShortTweenBesideABlinkIsSteppedWithIt",
     [](Scene& s) {
         // The blink waits unstepped; a short tween on the same value made later must win each
         // frame as it does when both are stepped, and the blink goes on after it.
         s.h.world.tweens().to(*s.light, TweenProperty::Alpha, 0, 0.25).loops(20, LoopType::Yoyo);
         s.h.frames(31);
         s.h.world.tweens().to(*s.light, TweenProperty::Alpha, 1, 0.3);
         for (int i = 0; i < 40; ++i) {
             s.h.frames(1);
             s.read();
         }
     }},
};

class LazyTweenTest : public ::testing::TestWithParam<Case> {};

TEST_P(LazyTweenTest, ReadsAsFrameByFrameStepping) {
    Scene eager(false), lazy(true);
    GetParam().play(eager);
    GetParam().play(lazy);
    ASSERT_FALSE(eager.seen.empty());
    EXPECT_EQ(eager.seen, lazy.seen);
}

INSTANTIATE_TEST_SUITE_P(Tweens, LazyTweenTest, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace bv::test
