// The frame loop and the scene tree: hook order, frame order, input, finding, destroying,
// handles and scenes.
#include <gtest/gtest.h>

#include "runtime/refs.h"
#include "support/world_fixture.h"

namespace bv::test {
namespace {

using Strings = std::vector<std::string>;

TEST_F(WorldTest, HooksRunEnableOnAddStartBeforeFirstUpdateThenUpdateEachFrame) {
    Strings log;
    // Adding the component logs the enable at once; start waits for the first frame and runs only
    // in that one.
    world.createRoot("a").addComponent<Recorder>(log, "a");
    EXPECT_EQ(log, Strings{"a:enable"});
    frames(2);
    EXPECT_EQ(log, (Strings{"a:enable", "a:start", "a:update", "a:update"}));
}

TEST_F(WorldTest, AHiddenObjectIsNotUpdatedAndNotStartedUntilShown) {
    Strings log;
    GameObject& parent = world.createRoot("parent");
    GameObject& child = parent.addChild("child");
    child.addComponent<Recorder>(log, "c");
    // Drops the enable logged when the component was added, so the log shows only what hiding and
    // showing cause.
    log.clear();
    parent.setActive(false);
    EXPECT_EQ(log, Strings{"c:disable"});
    frames(1);
    EXPECT_EQ(log, Strings{"c:disable"});
    // The object was hidden before its first frame, so its start is still owed and comes after the
    // new enable, before the update.
    parent.setActive(true);
    frames(1);
    EXPECT_EQ(log, (Strings{"c:disable", "c:enable", "c:start", "c:update"}));
    EXPECT_TRUE(child.activeInHierarchy());
}

TEST_F(WorldTest, OneFrameRunsHandlersUpdatesRoutinesTweensThenDestructions) {
    Strings log;
    GameObject& o = world.createRoot("o");
    auto& rec = o.addComponent<Recorder>(log, "o");
    // Uses up the start hook, so that the log below holds one ordinary frame.
    frames(1);
    log.clear();
    Button& b = o.addButton();
    b.onClick.push_back([&] { log.push_back("click"); });
    // The lambda is kept in a named variable because a coroutine reaches its captures through the
    // lambda object; calling a temporary one would leave them dangling after the first wait.
    auto r = [&]() -> Routine {
        // A zero wait is already over when the coming frame reaches its routines, so the line
        // lands after that frame's update.
        co_await waitSeconds(0);
        log.push_back("routine");
    };
    rec.startRoutine(r());
    // One millisecond is shorter than a frame, so the tween ends within it. The destruction asked
    // for in its callback still happens in the same frame, as the last step.
    world.tweens().to(o, TweenProperty::LocalX, 1, 0.001).onComplete([&] {
        log.push_back("tween");
        world.destroy(o);
    });
    world.input().push({InputEvent::Kind::Press, o.handle()});
    world.input().push({InputEvent::Kind::Release, o.handle()});
    frames(1);
    EXPECT_EQ(log, (Strings{"click", "o:update", "routine", "tween", "o:disable", "o:destroy"}));
}

TEST_F(WorldTest, HiddenOrNotInteractableButtonsIgnoreThePointer) {
    int clicks = 0;
    GameObject& o = world.createRoot("b");
    Button& b = o.addButton();
    b.onClick.push_back([&] { ++clicks; });
    // Events are only queued by push; the frame delivers them.
    auto tap = [&] {
        world.input().push({InputEvent::Kind::Press, o.handle()});
        world.input().push({InputEvent::Kind::Release, o.handle()});
        frames(1);
    };
    // The two refusals are tried one at a time: first shown but not interactable, then
    // interactable but hidden. The last tap shows that the button does work and that the ignored
    // taps were not saved up.
    b.interactable = false;
    tap();
    o.setActive(false);
    b.interactable = true;
    tap();
    EXPECT_EQ(clicks, 0);
    o.setActive(true);
    tap();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WorldTest, ReleaseWithoutAPressDoesNothing) {
    int releases = 0;
    GameObject& o = world.createRoot("b");
    o.addButton().onRelease.push_back([&] { ++releases; });
    world.input().push({InputEvent::Kind::Release, o.handle()});
    frames(1);
    EXPECT_EQ(releases, 0);
}

TEST_F(WorldTest, BackKeyIsDownForExactlyOneFrame) {
    struct BackWatcher : Component {
        int seen = 0;
        // Adds one for each frame in which the key reads as down: 0 would mean it was cleared
        // before the updates, 3 that it was never cleared.
        void update() override { seen += world().input().backKeyDown() ? 1 : 0; }
    };
    auto& w = world.createRoot("w").addComponent<BackWatcher>();
    world.input().push({InputEvent::Kind::Back, {}});
    frames(3);
    EXPECT_EQ(w.seen, 1);
}

TEST_F(WorldTest, FindReturnsTheFirstShownObjectInSceneOrder) {
    GameObject& a = world.createRoot("a");
    GameObject& hiddenTwin = a.addChild("twin");
    hiddenTwin.setActive(false);
    GameObject& shownTwin = world.createRoot("b").addChild("twin");
    EXPECT_EQ(world.find("twin"), &shownTwin);
    // Both twins are one level down, under a and b. Root a was created first, so its twin wins as
    // soon as it is shown.
    hiddenTwin.setActive(true);
    EXPECT_EQ(world.find("twin"), &hiddenTwin);
    EXPECT_EQ(a.child("twin"), &hiddenTwin);
    EXPECT_EQ(world.find("nobody"), nullptr);
}

TEST_F(WorldTest, DestroyHappensAtTheEndOfTheFrameAndHandlesThenReadAsAbsent) {
    GameObject& o = world.createRoot("o");
    GameObject& child = o.addChild("child");
    ObjectRef ref(&child);
    // Only the parent is destroyed; the child referred to above goes with it.
    world.destroy(o);
    EXPECT_EQ(ref.get(), &child);  // still there until the frame ends
    EXPECT_EQ(world.find("child"), &child);
    frames(1);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(ref.shown());
    // A new object may reuse the slot; the old handle must not see it.
    GameObject& fresh = world.createRoot("fresh");
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(ObjectRef(&fresh).get(), &fresh);
}

TEST_F(WorldTest, CompRefReadsAsAbsentOnceItsObjectIsGone) {
    Strings log;
    auto& rec = world.createRoot("o").addComponent<Recorder>(log, "o");
    CompRef<Recorder> ref(&rec);
    EXPECT_EQ(ref.get(), &rec);
    // From the next frame on rec is a dangling reference, so only the CompRef may be asked.
    world.destroy(rec.gameObject());
    frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(WorldTest, SceneLoadHappensAtTheEndOfTheFrameAndUnloadsTheOldScene) {
    Strings log;
    world.registerScene("one", [&](World& w) { w.createRoot("first").addComponent<Recorder>(log, "one"); });
    world.registerScene("two", [&](World& w) { w.createRoot("second").addComponent<Recorder>(log, "two"); });
    world.loadSceneNow("one");
    frames(1);
    log.clear();
    // This only asks for the load. The old scene gets one more update and is torn down before the
    // new one is built; the new scene's start is missing from the log because it waits for the
    // following frame.
    world.loadScene("two");
    EXPECT_EQ(world.sceneName(), "one");
    frames(1);
    EXPECT_EQ(world.sceneName(), "two");
    EXPECT_EQ(log, (Strings{"one:update", "one:disable", "one:destroy", "two:enable"}));
    EXPECT_EQ(world.find("first"), nullptr);
    // An unknown name is refused when asked for here, whereas a delayed load accepts it and logs
    // the failure when its time comes.
    EXPECT_THROW(world.loadScene("three"), std::invalid_argument);
}

TEST_F(WorldTest, ALaterSceneLoadOutlivesTheSceneThatAskedForIt) {
    // The name is captured by value because the builders run long after the loop variable is gone.
    for (const char* name : {"one", "two", "three"})
        world.registerScene(name, [name](World& w) { w.createRoot(name); });
    world.loadSceneNow("one");
    // Three loads wait together, due at 1.0, 1.2 and 1.5 s. Loading the first must not cancel the
    // other two, and the bad name in the middle must not stop the last.
    world.loadSceneAfter("two", 1.0);
    world.loadSceneAfter("missing", 1.2);
    world.loadSceneAfter("three", 1.5);
    world.fastForward(1.0);  // the waits are wake-ups of their own
    EXPECT_EQ(world.sceneName(), "two");
    EXPECT_DOUBLE_EQ(world.time(), 1.0);
    // Moves to 1.3 s, past the missing scene at 1.2 but short of 1.5; the next step, to 1.6 s,
    // reaches the third.
    world.fastForward(0.3);
    EXPECT_EQ(world.sceneName(), "two") << "a scene that is not there is not loaded";
    ASSERT_FALSE(world.log().lines().empty());
    EXPECT_EQ(world.log().lines().back().text, "no scene named \"missing\"; staying in \"two\"");
    world.fastForward(0.3);
    EXPECT_EQ(world.sceneName(), "three");

    // Due at 2.1 s; the run below goes on to 2.6 s, so a load that was still waiting would show.
    world.loadSceneAfter("two", 0.5);
    world.loadSceneNow("one");  // a load made now drops the waiting one
    world.fastForward(1.0);
    EXPECT_EQ(world.sceneName(), "one");
}

TEST_F(WorldTest, SoundsAreRecordedByTheirSourceName) {
    GameObject& s = world.createRoot("spinSound");
    s.addAudio().clip = "spin";
    // The record holds the object's name, not its clip, and taking the record empties it.
    world.playSound(s);
    world.playSound(world.createRoot("silent"));  // no source: nothing
    EXPECT_EQ(world.takeStartedSounds(), Strings{"spinSound"});
    EXPECT_TRUE(world.takeStartedSounds().empty());
}

TEST_F(WorldTest, FastForwardJumpsBetweenWakeUpsAndKeepsTheirTimes) {
    Strings log;
    auto& rec = world.createRoot("o").addComponent<Recorder>(log, "o");
    Strings times;
    auto r = [&]() -> Routine {
        co_await waitSeconds(0.7);
        times.push_back(std::to_string(world.time()));
        co_await waitSeconds(0.3);
        times.push_back(std::to_string(world.time()));
    };
    rec.startRoutine(r());
    const auto before = world.frameCount();
    world.fastForward(5);
    EXPECT_EQ(times, (Strings{"0.700000", "1.000000"}));
    // Five seconds of ordinary frames would be 300; fewer than ten shows that the idle stretches
    // were skipped.
    EXPECT_LT(world.frameCount() - before, 10u);
    EXPECT_NEAR(world.time(), 5, 1e-9);
}

}  // namespace
}  // namespace bv::test
