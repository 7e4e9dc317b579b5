#include "shell/lobby_lights.h"

#include "progression/game_scene.h"

namespace bv::test {
namespace {

class LobbyLightsTest : public GameSceneTest {
protected:
    float alpha() { return object("light").image()->color.a; }
};

TEST_F(LobbyLightsTest, ABlinkWaitsTheDrawnSecondsThenFadesInAndOutAndStartsOver) {
    world.random().rig({2, 0});  // the first cycle waits 2 s, the second none
    build(Json::array({{{"name", "light"}, {"image", {{"color", "#ff0000"}}}, {"components", {{{"type", "lobbyAnim"}}}}}}));
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    EXPECT_FLOAT_EQ(object("light").image()->color.r, 1.0f) << "white, whatever the scene set";
    run(1.9);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    // The 0.1 s ends the 2 s wait and the 0.7 s takes the light to its peak.
    run(0.1 + 0.7);
    EXPECT_NEAR(alpha(), 1.0f, 0.05f);
    run(0.7);
    EXPECT_NEAR(alpha(), 0.0f, 0.05f);
    run(0.7);  // no wait this time: straight into the next fade
    EXPECT_NEAR(alpha(), 1.0f, 0.05f);
}

TEST_F(LobbyLightsTest, AHiddenLightStopsAndStartsAFreshCycleWhenShownAgain) {
    // The first cycle starts at once; the 1 is drawn when the light is shown again.
    world.random().rig({0, 1});
    build(Json::array({{{"name", "light"}, {"components", {{{"type", "lobbyAnim"}}}}, {"image", Json::object()}}}));
    run(0.4);
    EXPECT_GT(alpha(), 0.1f);
    object("light").setActive(false);
    run(2);
    object("light").setActive(true);
    frames(1);
    EXPECT_FLOAT_EQ(alpha(), 0.0f) << "dark again";
    run(0.9);  // the fresh cycle waits its drawn second
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    run(0.8);
    EXPECT_GT(alpha(), 0.5f);
}

TEST_F(LobbyLightsTest, TheStripSlidesToItsEndInSevenSecondsAndStartsAgain) {
    build(Json::array({{{"name", "strip"}, {"pos", {-100, 0}}, {"components", {{{"type", "lobbyLightScroll"}}}}}}));
    const auto x = [&] { return object("strip").transform().localPosition.x; };
    // The way from -100 to 618 is 718 long, so half the time gives -100 + 359 = 259.
    run(3.5);
    EXPECT_NEAR(x(), -100 + (618 + 100) / 2.0f, 2.0f) << "at an even speed";
    run(3.45);
    // At 6.95 s the strip is 0.05 / 7 of 718, about 5, short of its end, hence the tolerance of 6.
    EXPECT_NEAR(x(), 618, 6.0f);
    run(0.1);
    EXPECT_LT(x(), 0) << "back at the start";
}

// A screen left alone: the lights' cycles go on dark, one draw a cycle as when lit (so what
// the game draws later is the same), and the strip stops where it is; the next input lights
// the next cycle and slides the strip on from where it stopped, at the same speed.
TEST_F(LobbyLightsTest, LeftAloneTheLightsStayDarkAndTheStripStopsUntilTheNextInput) {
    world.random().rig(std::vector<int>(400, 0));  // every cycle waits no whole second: 1.4 s
    build(Json::array({{{"name", "light"}, {"image", Json::object()}, {"components", {{{"type", "lobbyAnim"}}}}},
                       {{"name", "strip"}, {"pos", {-100, 0}}, {"components", {{{"type", "lobbyLightScroll"}}}}}}));
    const auto x = [&] { return object("strip").transform().localPosition.x; };
    run(World::kUnattendedSeconds + 1.5);  // past the last lit blink
    const float stopped = x();
    const std::uint64_t drawn = world.random().draws();
    float brightest = 0;
    for (int i = 0; i < 14 * 60; ++i) {  // 14 s
        frames(1);
        brightest = std::max(brightest, alpha());
    }
    EXPECT_FLOAT_EQ(brightest, 0.0f) << "dark while left alone";
    EXPECT_NEAR(static_cast<double>(world.random().draws() - drawn), 10.0, 1.0) << "a draw every 1.4 s, as lit";
    EXPECT_FLOAT_EQ(x(), stopped);
    EXPECT_FALSE(world.tweens().hasTweensFor(object("strip").handle()));

    world.input().push({InputEvent::Kind::Press, {}});
    run(1.4);
    for (int i = 0; i < 90 && alpha() < 0.5f; ++i) frames(1);
    EXPECT_GT(alpha(), 0.5f) << "the next cycle lit";
    const float from = x();
    run(0.5);
    EXPECT_NEAR(x() - from, 718 / 7.0 * 0.5, 3.0) << "on at the slide's speed";
    run(7 * (618 - x()) / 718.0 + 0.2);
    EXPECT_LT(x(), 0) << "from the start again, past the end";
}

}  // namespace
}  // namespace bv::test
