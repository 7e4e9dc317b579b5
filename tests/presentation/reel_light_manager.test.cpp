// The diamond light columns: which columns each effect lights, for how long, and which effect
// keeps the lights when they overlap.
#include "presentation/reel_light_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "presentation/asset_scene.h"

namespace bv::test {
namespace {

constexpr int kLights = 5;

/// A scene holding only the light manager and its four columns of five lights each, tinted
/// and half transparent so that lights-off at start shows.
std::string lightScene() {
    nlohmann::json fields = nlohmann::json::object(), columns = nlohmann::json::array();
    for (int c = 1; c <= 4; ++c) {
        nlohmann::json names = nlohmann::json::array(), lamps = nlohmann::json::array();
        for (int k = 1; k <= kLights; ++k) {
            // Names count from 1 in both parts, so "l3_2" is the second lamp of column 3.
            std::string n = "l";
            n += std::to_string(c);
            n += "_";
            n += std::to_string(k);
            names.push_back(n);
            lamps.push_back({{"name", n}, {"image", {{"color", {1, 0, 0, 0.5}}}}});
        }
        fields[std::string("diaSet").append(std::to_string(c))] = names;
        columns.push_back({{"name", std::string("col").append(std::to_string(c))}, {"children", lamps}});
    }
    // nlohmann::json reads a braced list as an object only when each element is a pair starting
    // with a string. The extra braces around the component therefore make an array of one object,
    // which is the shape the scene needs.
    const nlohmann::json manager = {{"name", "reelLightManager"},
                                    {"components", {{{"type", "reelLightManager"}, {"fields", fields}}}},
                                    {"children", columns}};
    return nlohmann::json{{"objects", {manager}}}.dump();
}

class ReelLightTest : public AssetSceneTest {
protected:
    ReelLightTest() {
        loadScene(lightScene());
        frames(1);  // start: lights off
        lights = world.find("reelLightManager")->component<ReelLightManager>();
    }

    // The column counts from 1 and the index from 0, so light(3, 0) is the lamp named "l3_1".
    // Neither is range-checked.
    GameObject& light(int column, int index) {
        auto* set = std::array{&lights->diaSet1, &lights->diaSet2, &lights->diaSet3, &lights->diaSet4}[column - 1];
        return *(*set)[static_cast<std::size_t>(index)].get();
    }
    /// Which columns have every light shown ("1100" = columns 1 and 2); '?' for a mixed column.
    std::string shownColumns() {
        std::string out;
        for (int c = 1; c <= 4; ++c) {
            int shown = 0;
            // Counts the lamps' own active flags and ignores alpha, so a column that is blinking
            // still reads '1' while its lamps are faded out.
            for (int k = 0; k < kLights; ++k) shown += light(c, k).activeSelf() ? 1 : 0;
            out += shown == kLights ? '1' : shown == 0 ? '0' : '?';
        }
        return out;
    }
    float alpha(int column, int index) { return light(column, index).image()->color.a; }

    ReelLightManager* lights = nullptr;
};

TEST_F(ReelLightTest, StartTurnsEveryLightOffAndOpaqueWhite) {
    EXPECT_EQ(shownColumns(), "0000");
    for (int c = 1; c <= 4; ++c)
        for (int k = 0; k < kLights; ++k) EXPECT_EQ(light(c, k).image()->color, (Color{1, 1, 1, 1}));
    EXPECT_FALSE(lights->bigWinRunning() || lights->smallWinRunning() || lights->fastSpinRunning());
}

// Reel n is framed by columns n and n + 1, so reel 2 lights columns 2 and 3. A name outside reel1
// to reel3 lights nothing.
TEST_F(ReelLightTest, JackpotLightShowsTheFramingColumnsForHalfASecond) {
    struct Case {
        const char* reel;
        const char* lit;
    };
    for (const Case& c : {Case{"reel1", "1100"}, Case{"reel2", "0110"}, Case{"reel3", "0011"}, Case{"reel4", "0000"},
                          Case{"", "0000"}}) {
        SCOPED_TRACE(c.reel);
        const double t0 = world.time();
        lights->jackpotLight(c.reel);
        EXPECT_EQ(shownColumns(), c.lit);
        // runUntil moves in whole frames and may overshoot by almost 1/60 s, so the checks sit
        // 0.05 s either side of the half-second switch-off.
        runUntil(t0 + 0.45);
        EXPECT_EQ(shownColumns(), c.lit);
        runUntil(t0 + 0.55);
        EXPECT_EQ(shownColumns(), "0000");
    }
}

TEST_F(ReelLightTest, AnEffectStartedWithinHalfASecondKeepsTheJackpotColumnsOn) {
    // Each row: what happens 0.2 s after a jackpot light on reel 2, and whether its columns
    // are still lit 1 s after the jackpot light.
    struct Case {
        const char* name;
        void (*then)(ReelLightManager&);
        const char* litAfter;
    };
    // Fast spin gives "0111" because column 2 stays on from the jackpot light while fast spin
    // itself shows columns 3 and 4. The last row sets only the flag, without calling bigWin(), and
    // that alone keeps the columns.
    const Case cases[] = {
        {"nothing", [](ReelLightManager&) {}, "0000"},
        {"small win", [](ReelLightManager& m) { m.smallWin("reel2"); }, "0110"},
        {"fast spin", [](ReelLightManager& m) { m.fastSpin(); }, "0111"},
        {"big flag", [](ReelLightManager& m) { m.big = true; }, "0110"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // hideAllDiaSet() leaves `big` as it is, so the flag needs its own reset between rows.
        lights->big = false;
        lights->hideAllDiaSet();
        const double t0 = world.time();
        lights->jackpotLight("reel2");
        runUntil(t0 + 0.2);
        c.then(*lights);
        runUntil(t0 + 1.0);
        EXPECT_EQ(shownColumns(), c.litAfter);
    }
}

TEST_F(ReelLightTest, SmallWinBlinksTheFramingColumnsForTwentySeconds) {
    const double t0 = world.time();
    lights->smallWin("reel3");
    EXPECT_TRUE(lights->smallWinRunning());
    EXPECT_EQ(shownColumns(), "0011");
    EXPECT_EQ(light(3, 0).image()->color, (Color{1, 1, 1, 1}));
    // No curve is named for the blink: the default (out-quad) one.
    runUntil(t0 + 0.25);
    // Out-quad has covered 1 - 0.5 * 0.5 = 0.75 of the fade at half time, leaving alpha 0.25.
    EXPECT_NEAR(alpha(3, 0), 0.25, 0.05);
    runUntil(t0 + 0.5);
    EXPECT_NEAR(alpha(4, 4), 0.0, 0.05);
    runUntil(t0 + 1.0);
    EXPECT_NEAR(alpha(4, 4), 1.0, 0.05);
    runUntil(t0 + 19.75);
    // Each fade lasts 0.5 s, so 40 of them fill the 20 s. Even ones replay the curve backwards,
    // which is why halfway back reads 0.25 again and not 0.75.
    EXPECT_NEAR(alpha(3, 2), 0.25, 0.05);  // the 40th fade, halfway back
    EXPECT_TRUE(world.tweens().hasTweensFor(light(3, 2).handle()));
    runUntil(t0 + 20.05);
    EXPECT_FALSE(world.tweens().hasTweensFor(light(3, 2).handle()));
    // An even number of fades ends where it began, at full alpha.
    EXPECT_FLOAT_EQ(alpha(3, 2), 1.0f);
}

TEST_F(ReelLightTest, SmallWinDuringABigWinShowsNothing) {
    // The flag alone blocks the small win; no big-win pattern is running here.
    lights->big = true;
    lights->smallWin("reel1");
    EXPECT_EQ(shownColumns(), "0000");
    EXPECT_FALSE(lights->smallWinRunning());
    EXPECT_FALSE(world.tweens().hasTweensFor(light(1, 0).handle()));
}

TEST_F(ReelLightTest, BigWinPatternRepeatsEveryTwoPointOneSecondsUntilLightsOff) {
    const double t0 = world.time();
    lights->big = true;
    lights->bigWin();
    EXPECT_TRUE(lights->bigWinRunning());
    // Midway between the 0.3 s steps.
    const std::vector<std::pair<double, const char*>> timeline = {
        {0.15, "0000"}, {0.45, "1000"}, {0.75, "1100"}, {1.05, "1110"}, {1.35, "1111"}, {1.65, "0000"},
        {1.95, "1111"}, {2.25, "0000"}, {2.55, "1000"}, {2.85, "1100"}, {4.05, "1111"}, {4.35, "0000"},
        {4.65, "1000"},
    };
    for (const auto& [t, lit] : timeline) {
        runUntil(t0 + t);
        EXPECT_EQ(shownColumns(), lit) << "at " << t << " s";
    }
    EXPECT_TRUE(lights->bigWinRunning());
    // A spin turns the lights off and stops the pattern at once; `big` is the machine's.
    lights->hideAllDiaSet();
    EXPECT_EQ(shownColumns(), "0000");
    EXPECT_FALSE(lights->bigWinRunning());
    EXPECT_TRUE(lights->big);
    runUntil(t0 + 8);
    EXPECT_EQ(shownColumns(), "0000");
}

TEST_F(ReelLightTest, BigWinCalledAgainRunsOnePatternNotTwo) {
    const double t0 = world.time();
    lights->bigWin();
    runUntil(t0 + 0.45);
    lights->bigWin();  // restarts the pattern from its first step
    // The restart does not clear what is lit, so column 1 stays on through the new pattern's first
    // step. The old pattern would have added column 2 at 0.6 s.
    runUntil(t0 + 0.65);
    EXPECT_EQ(shownColumns(), "1000");
    // The new pattern is 0.5 s old and shows one column; a surviving first pattern would have
    // reached three by 0.9 s.
    runUntil(t0 + 0.95);
    EXPECT_EQ(shownColumns(), "1000");
    runUntil(t0 + 1.15);
    EXPECT_EQ(shownColumns(), "1100");
}

TEST_F(ReelLightTest, FastSpinBlinksColumnsThreeAndFourInCounterPhase) {
    const double t0 = world.time();
    lights->fastSpin();
    EXPECT_TRUE(lights->fastSpinRunning());
    EXPECT_EQ(shownColumns(), "0011");
    // Neighbouring lamps start at opposite alphas, and 0.2 s later each has swapped to the other
    // value.
    const std::array<float, kLights> start{1, 0, 1, 0, 1};
    for (int c : {3, 4})
        for (int k = 0; k < kLights; ++k) EXPECT_FLOAT_EQ(alpha(c, k), start[static_cast<std::size_t>(k)]) << c << "/" << k;
    runUntil(t0 + 0.2);
    for (int c : {3, 4})
        for (int k = 0; k < kLights; ++k) EXPECT_NEAR(alpha(c, k), 1 - start[static_cast<std::size_t>(k)], 0.05);
    runUntil(t0 + 3.55);
    EXPECT_EQ(shownColumns(), "0011");
    runUntil(t0 + 3.65);
    EXPECT_EQ(shownColumns(), "0000");
    EXPECT_FALSE(lights->fastSpinRunning());
    // Lamps 1 and 3 started transparent, so the end of the effect must restore the colour as well
    // as hide the lamps.
    for (int k = 0; k < kLights; ++k) EXPECT_EQ(light(3, k).image()->color, (Color{1, 1, 1, 1}));
}

TEST_F(ReelLightTest, LightsOffClearsEveryEffectAndKillsTheBlinks) {
    // Small win on reel 1 takes columns 1 and 2 and fast spin takes 3 and 4, so all twenty lamps
    // are blinking when the lights go off.
    lights->smallWin("reel1");
    lights->fastSpin();
    lights->hideAllDiaSet();
    EXPECT_FALSE(lights->smallWinRunning() || lights->fastSpinRunning());
    for (int c = 1; c <= 4; ++c)
        for (int k = 0; k < kLights; ++k) {
            EXPECT_FALSE(world.tweens().hasTweensFor(light(c, k).handle()));
            EXPECT_EQ(light(c, k).image()->color, (Color{1, 1, 1, 1}));
        }
    // The killed fast-spin blink never comes back to turn anything off.
    lights->jackpotLight("reel1");
    lights->smallWin("reel1");
    // Four seconds is past the jackpot's half second and fast spin's end at about 3.6 s, yet well
    // inside the small win's 20 s, which is what keeps columns 1 and 2 on.
    runUntil(world.time() + 4);
    EXPECT_EQ(shownColumns(), "1100");
}

/// The scene part that the machine scene includes.
class ReelLightPartTest : public AssetSceneTest {};

TEST_F(ReelLightPartTest, PartHoldsFourEqualColumnsBesideTheReels) {
    loadScene(R"({"objects": [{"include": "reel_lights"}]})");
    frames(1);
    auto* m = world.find("reelLightManager")->component<ReelLightManager>();
    ASSERT_NE(m, nullptr);
    // Without this, four empty columns would have equal sizes and the loops below would check
    // nothing.
    ASSERT_FALSE(m->diaSet1.empty());
    const std::array sets{&m->diaSet1, &m->diaSet2, &m->diaSet3, &m->diaSet4};
    // The columns stand 320 apart, symmetric about the centre. World positions are compared, so
    // the nesting inside the part does not matter.
    const std::array<float, 4> expectedX{-480, -160, 160, 480};
    for (std::size_t c = 0; c < 4; ++c) {
        ASSERT_EQ(sets[c]->size(), m->diaSet1.size());
        for (auto& ref : *sets[c]) {
            ASSERT_TRUE(ref);
            EXPECT_FLOAT_EQ(ref->worldPosition().x, expectedX[c]);
            EXPECT_FALSE(ref->activeSelf());
            ASSERT_NE(ref->image(), nullptr);
            EXPECT_EQ(ref->image()->sprite, "diamond_light");
        }
    }
    // Shows that the part's references work with the manager: the column lights at once, with no
    // frame run in between.
    m->jackpotLight("reel2");
    for (auto& ref : m->diaSet2) EXPECT_TRUE(ref.shown());
}

}  // namespace
}  // namespace bv::test
