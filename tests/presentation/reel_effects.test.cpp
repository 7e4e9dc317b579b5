// Idle light ripple and the curved-reel correction of symbol positions.
#include <gtest/gtest.h>

#include "presentation/asset_scene.h"
#include "presentation/reel_idle_light.h"
#include "presentation/reel_perspective.h"

namespace bv::test {
namespace {

TEST(ReelPerspectiveBands, HorizontalPositionByWorldHeight) {
    struct Case {
        double y;
        float x;
    };
    for (const Case& c : {Case{-0.69, -315}, Case{-0.7, -302.5f}, Case{-0.0001, -315}, Case{0, -302.5f},
                          Case{-1.09, -302.5f}, Case{-1.1, -295}, Case{0.39, -302.5f}, Case{0.4, -295},
                          Case{-5, -295}, Case{3, -295}})
        EXPECT_FLOAT_EQ(ReelPerspective::horizontalFor(c.y), c.x) << "y = " << c.y;
}

class ReelPerspectiveTest : public AssetSceneTest {};

TEST_F(ReelPerspectiveTest, SymbolsFollowTheBandOfTheirLayoutHeightEveryFrame) {
    // The reel sits at height 100, so each symbol's world height is 100 + its own
    // (in perspective units: / 100).
    loadScene(R"({"objects": [{"name": "reel1", "pos": [-320, 100], "children": [
        {"name": "a", "pos": [0, -170, 3], "components": [{"type": "reelPerspective"}]},
        {"name": "b", "pos": [0, -60], "components": [{"type": "reelPerspective"}]},
        {"name": "c", "pos": [0, -211], "components": [{"type": "reelPerspective"}]},
        {"name": "d", "pos": [0, -150], "components": [{"type": "reelPerspective"}]}]}]})");
    world.log().keepDebug(true);
    auto* reel = world.find("reel1");
    frames(1);
    EXPECT_EQ(reel->child("a")->transform().localPosition, (Vec3{-302.5f, -170, 3}));  // -0.7: the lower edge
    EXPECT_FLOAT_EQ(reel->child("b")->transform().localPosition.x, -295);              // 0.4: the upper edge
    EXPECT_FLOAT_EQ(reel->child("c")->transform().localPosition.x, -295);              // -1.11
    EXPECT_FLOAT_EQ(reel->child("d")->transform().localPosition.x, -315);              // -0.5
    // A symbol that moves changes band on the next frame.
    reel->child("a")->transform().localPosition.y = -150;
    frames(1);
    EXPECT_FLOAT_EQ(reel->child("a")->transform().localPosition.x, -315);
    // The world position goes to the log at debug level, one line per symbol and frame.
    ASSERT_EQ(world.log().lines().size(), 8u);
    for (const auto& line : world.log().lines()) EXPECT_EQ(line.level, LogLevel::Debug) << line.text;
    // d was moved to -315 in the first frame; the reel adds -320.
    EXPECT_EQ(world.log().lines().back().text, "(-6.35, -0.50, 0.00)");
}

class ReelIdleLightTest : public AssetSceneTest {};

TEST_F(ReelIdleLightTest, EachLightPulsesAfterItsStaggeredDelayWhileSomeonePlays) {
    loadScene(R"({"objects": [{"name": "idle", "components": [{"type": "reelIdleLight",
        "fields": {"reelLight": ["i0", "i1", "i2"]}}], "children": [
        {"name": "i0", "image": {"color": [1, 1, 1, 0]}},
        {"name": "i1", "image": {"color": [1, 1, 1, 0]}},
        {"name": "i2", "image": {"color": [1, 1, 1, 0]}}]}]})");
    frames(1);
    const double t0 = world.time();
    auto alpha = [&](const char* n) { return world.find(n)->image()->color.a; };
    auto outQuad = [](double p) { return 1 - (1 - p) * (1 - p); };  // no curve named: the default
    runUntil(t0 + 0.29);
    EXPECT_FLOAT_EQ(alpha("i0"), 0);
    runUntil(t0 + 0.75);
    EXPECT_NEAR(alpha("i0"), outQuad(0.45 / 1.5), 0.02);
    EXPECT_NEAR(alpha("i1"), outQuad(0.15 / 1.5), 0.02);  // started 0.3 s later
    EXPECT_FLOAT_EQ(alpha("i2"), 0);                      // starts at 0.9 s
    runUntil(t0 + 0.3 + 1.5);
    EXPECT_NEAR(alpha("i0"), 1, 0.02);
    runUntil(t0 + 0.3 + 3.0);
    EXPECT_NEAR(alpha("i0"), 0, 0.02);  // back down: a yoyo
    // Still rippling as long as the player does something now and then.
    for (double t = 20; t <= 120; t += 20) {
        runUntil(t0 + t);
        world.input().push({InputEvent::Kind::Press, {}});
    }
    frames(1);
    EXPECT_TRUE(world.tweens().hasTweensFor(world.find("i2")->handle()));
}

// Left alone, the lights fade out and rest: the screen stands still. The next input starts
// the ripple again from dark, as at the start.
TEST_F(ReelIdleLightTest, LightsRestOnAScreenLeftAloneAndRippleAgainAtTheNextInput) {
    loadScene(R"({"objects": [{"name": "idle", "components": [{"type": "reelIdleLight",
        "fields": {"reelLight": ["i0", "i1"]}}], "children": [
        {"name": "i0", "image": {"color": [1, 1, 1, 0]}},
        {"name": "i1", "image": {"color": [1, 1, 1, 0]}}]}]})");
    frames(1);
    auto alpha = [&](const char* n) { return world.find(n)->image()->color.a; };
    auto tweened = [&](const char* n) { return world.tweens().hasTweensFor(world.find(n)->handle()); };
    runUntil(World::kUnattendedSeconds - 0.1);
    EXPECT_TRUE(tweened("i0"));
    runUntil(World::kUnattendedSeconds + 1.5 + 0.1);
    EXPECT_FLOAT_EQ(alpha("i0"), 0);
    EXPECT_FLOAT_EQ(alpha("i1"), 0);
    EXPECT_FALSE(tweened("i0"));
    EXPECT_FALSE(tweened("i1"));
    EXPECT_FALSE(world.nextWakeIn()) << "nothing left to wake for";

    world.input().push({InputEvent::Kind::FocusGained, {}});
    frames(1);
    const double t0 = world.time();
    runUntil(t0 + 0.29);
    EXPECT_FLOAT_EQ(alpha("i0"), 0);
    runUntil(t0 + 0.3 + 1.5);
    EXPECT_NEAR(alpha("i0"), 1, 0.02);
    EXPECT_NEAR(alpha("i1"), 0.96, 0.02);  // 0.3 s behind: 1.2 s into its fade, out-quad
    EXPECT_TRUE(tweened("i1"));
}

}  // namespace
}  // namespace bv::test
