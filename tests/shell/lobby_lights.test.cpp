/*
 * Checks the two lobby light animations by running time forward and reading the light's alpha or
 * the strip's position. The random waits are rigged before the scene is built, because a light
 * draws its first wait when it starts. A blink is the drawn wait, then about 0.7 s up to full and
 * 0.7 s back to dark.
 */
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

}  // namespace
}  // namespace bv::test
