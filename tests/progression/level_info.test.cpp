#include "progression/level_info.h"

#include <cmath>

#include "progression/game_scene.h"
#include "progression/level_up_pop.h"

namespace bv::test {
namespace {

class LevelMeterTest : public GameSceneTest {
protected:
    /// A machine-like scene with the level meter, after the given counter and level.
    void open(int diamond, int level, const std::string& balance = "1000") {
        // The store is filled before the build because the scene's first frame already reads it
        // and adds one. Callers therefore pass one less than the counter they want: 22 here gives
        // 23 when the test body starts.
        store.setInt("diamond", diamond);
        store.setInt("levelNumber", level);
        store.setString("balanceDouble", balance);
        Json children = registryObjects();
        children.push_back(part("level_meter"));
        build(children);
    }
    LevelInfo& meter() { return *object("levelInfo").component<LevelInfo>(); }
    // Null when no popup is open, unlike object(), which throws, so tests can also assert that it
    // is absent.
    GameObject* popup() { return world.find("levelUpPop"); }
    /// The bar's horizontal scale; its height must stay as the scene sets it.
    float barLength() {
        const Vec3 scale = object("levelBar").transform().localScale;
        EXPECT_FLOAT_EQ(scale.y, 1.0f);
        return scale.x;
    }
};

TEST_F(LevelMeterTest, SceneStartAdvancesTheCounterOnceAndGrowsTheBar) {
    open(4, 3);
    EXPECT_EQ(store.getInt("diamond"), 5);
    EXPECT_EQ(text("levelText"), "3");
    EXPECT_TRUE(logged("5<>3"));
    EXPECT_LT(barLength(), 5.0f / 22);  // still growing
    run(0.3);
    EXPECT_FLOAT_EQ(barLength(), 5.0f / 22);
}

TEST_F(LevelMeterTest, EachCallAddsOneWhateverTheArgument) {
    struct Case {
        int stored;
        int after;
    };
    // A stored -1 advances to 1; everything else by exactly one.
    for (Case c : {Case{-1, 1}, Case{0, 1}, Case{7, 8}, Case{22, 23}}) {
        // The scene start has its own advance, so the case's value is stored after it and
        // updateLevel(9) is the one call measured. A result of 8 from 7 shows that the 9 is not
        // added.
        open(0, 1);
        store.setInt("diamond", c.stored);
        meter().updateLevel(9);
        EXPECT_EQ(store.getInt("diamond"), c.after) << "stored " << c.stored;
        world.unloadScene();
    }
}

TEST_F(LevelMeterTest, ACounterAboveTwentyTwoDrawsTheBarFullNotLonger) {
    open(59, 1);
    run(0.3);
    EXPECT_FLOAT_EQ(barLength(), 1.0f);
    // The bar grows from its left end and ends where the empty bar does: inside its frame.
    GameObject& picture = object("levelBarFill");
    const float leftEnd = picture.worldPosition().x - picture.transform().size.x * barLength() / 2;
    const float rightEnd = picture.worldPosition().x + picture.transform().size.x * barLength() / 2;
    GameObject& frame = object("levelBarBg");
    EXPECT_FLOAT_EQ(leftEnd, frame.worldPosition().x - frame.transform().size.x / 2);
    EXPECT_FLOAT_EQ(rightEnd, frame.worldPosition().x + frame.transform().size.x / 2);
    EXPECT_EQ(store.getInt("diamond"), 60);  // the counter itself still grows
}

// On a machine that never runs the level-up check a full bar says where levels are gained;
// on the flagship a full bar levels up at the count's end and keeps its caption.
TEST_F(LevelMeterTest, AFullBarNamesTheMachineWhereLevelsAreGained) {
    struct Case {
        const char* scene;
        int stored;  // the scene start adds one
        const char* caption;
    };
    for (Case c : {Case{"machine5", 20, "NEXT LEVEL"}, Case{"machine5", 21, "LEVEL UP IN ROYAL"},
                   Case{"machine13", 80, "LEVEL UP IN ROYAL"}, Case{"machine2", 21, "NEXT LEVEL"},
                   Case{"machine2", 40, "NEXT LEVEL"}}) {
        store.setInt("diamond", c.stored);
        store.setInt("levelNumber", 1);
        store.setString("balanceDouble", "100000");
        world.loadSceneNow(c.scene);
        run(0.5);
        EXPECT_EQ(text("levelCaption"), c.caption) << c.scene << " at " << c.stored + 1;
        EXPECT_LE(barLength(), 1.0f) << c.scene << " at " << c.stored + 1;
        world.unloadScene();
    }
}

TEST_F(LevelMeterTest, LevelUpCheckByCounter) {
    struct Case {
        int counterAtCheck;
        bool levelsUp;
        int counterAfter;
    };
    // 22 is the last value that does not level up. Above it the check subtracts 21 rather than
    // resetting to zero: 23 leaves 2 and 50 leaves 29.
    for (Case c : {Case{22, false, 22}, Case{23, true, 2}, Case{50, true, 29}}) {
        open(0, 4);
        store.setInt("diamond", c.counterAtCheck);
        meter().openLevelUpPop();
        frames(1);
        EXPECT_EQ(store.getInt("diamond"), c.counterAfter) << c.counterAtCheck;
        EXPECT_EQ(store.getInt("levelNumber"), c.levelsUp ? 5 : 4) << c.counterAtCheck;
        EXPECT_EQ(popup() != nullptr, c.levelsUp) << c.counterAtCheck;
        if (c.levelsUp) {
            EXPECT_EQ(text("levelText"), "5");
            EXPECT_EQ(popup()->parent()->name(), "canvas");
        }
        world.unloadScene();
    }
}

TEST_F(LevelMeterTest, ALevelUpIsOneStoreChangeWithItsRewardOwedAndItsRaise) {
    for (const bool tenMillion : {false, true}) {
        SCOPED_TRACE(tenMillion ? "after ten million" : "before ten million");
        store.setString("10Million", tenMillion ? "true" : "false");
        store.setString("maxBetVal", "3,10,50");
        open(22, 4);  // 23 after the scene start
        const std::uint64_t before = store.commits();
        meter().openLevelUpPop();
        // The level, the counter, the owed reward and the raise: nothing is left to the
        // popup's start, a frame later, for a kill to come between.
        EXPECT_EQ(store.commits() - before, 1U);
        EXPECT_EQ(store.getInt("levelNumber"), 5);
        EXPECT_EQ(store.getInt("diamond"), 2);
        ASSERT_EQ(store.owedWins().size(), 1U);
        EXPECT_EQ(store.owedWins().front().amount, 500);
        EXPECT_EQ(store.getString("maxBetVal"), tenMillion ? "3,10,50,3050" : "3,10,50");
        frames(1);  // the popup starts: it shows what was decided and owes nothing more
        EXPECT_EQ(store.commits() - before, 1U);
        EXPECT_EQ(text("scoreText"), "500");
        click("thanksBtn");
        run(1.5);
        EXPECT_EQ(balance(), "1500");
        EXPECT_TRUE(store.owedWins().empty());
        world.unloadScene();
    }
}

TEST_F(LevelMeterTest, ACounterBuiltUpElsewhereLevelsUpOncePerCheck) {
    open(49, 1);  // 50 after the scene start
    // One check takes off 21 once, even though the 29 left is still above 22. After the next
    // advance to 30, the second check leaves 9 and the level has gone from 1 to 3.
    meter().openLevelUpPop();
    EXPECT_EQ(store.getInt("diamond"), 29);
    meter().updateLevel(0);  // the next paid spin
    meter().openLevelUpPop();
    EXPECT_EQ(store.getInt("diamond"), 9);
    EXPECT_EQ(store.getInt("levelNumber"), 3);
}

TEST_F(LevelMeterTest, CollectCountsTheRewardUpThenCreditsItOnce) {
    open(22, 1, "1000");  // 23 after the scene start
    meter().openLevelUpPop();
    frames(1);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(text("scoreText"), "200");
    click("thanksBtn");
    EXPECT_EQ(popup(), nullptr);
    // The count-up shows its progress in the texts alone; the store keeps 1000 until the full 200
    // is reached, and the two extra seconds at the end would expose a second credit.
    run(0.1);
    EXPECT_EQ(text("creditText"), "1,020");  // 1000 + the first step of 20
    EXPECT_EQ(text("winText"), "20");
    EXPECT_EQ(balance(), "1000");  // nothing stored while counting
    run(1.0);
    EXPECT_EQ(balance(), "1200");
    EXPECT_EQ(text("creditText"), "1,200");
    EXPECT_EQ(text("winText"), "200");
    run(2);
    EXPECT_EQ(balance(), "1200");
}

TEST_F(LevelMeterTest, ASecondRewardNotAboveTheLastIsCreditedAtTheFirstStep) {
    open(0, 1, "0");
    meter().collectWin(500);
    run(1.2);
    ASSERT_EQ(balance(), "500");
    // 300 lies below the 500 already counted, so there is nothing to count through: the whole
    // reward lands within 0.1 s, giving 500 + 300 = 800.
    meter().collectWin(300);
    run(0.1);
    EXPECT_EQ(balance(), "800");
    EXPECT_EQ(text("winText"), "300");
}

TEST_F(LevelMeterTest, ARewardBeingCountedWhenTheSceneGoesIsBookedOnce) {
    open(0, 1, "1000");
    meter().collectWin(1500);
    // 0.35 s stops partway through the count. Unloading must then book the full 1500, not the part
    // shown so far, on top of the stored 1000.
    run(0.35);
    world.unloadScene();
    EXPECT_EQ(balance(), "2500");
    EXPECT_TRUE(logged("level reward booked on leaving: 1,500"));
}

TEST_F(LevelMeterTest, AMeterAtTheTopLevelPutsItsPopupOnAFullScreenLayerAndPaysThroughTheRegistry) {
    store.setInt("diamond", 22);
    store.setInt("levelNumber", 1);
    store.setString("balanceDouble", "0");
    Json objects = registryObjects();
    objects.push_back(part("level_meter"));
    buildSceneFromText(world, components, Json{{"objects", objects}}.dump(), "top-level scene");
    frames(1);
    meter().openLevelUpPop();
    frames(1);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->parent()->name(), "levelUpLayer");
    EXPECT_EQ(popup()->parent()->parent(), nullptr);
    click("thanksBtn");
    run(1.2);
    EXPECT_EQ(balance(), "200");
    EXPECT_EQ(text("creditText"), "200");
}

}  // namespace
}  // namespace bv::test
