/*
 * Each test levels the player up through the level meter and then checks the popup, the bet ladder
 * and the balance. The meter's check changes the level, counter and ladder in the store and
 * creates the popup, which fills in its texts a frame later. The stored "10Million" text chooses
 * between two layouts and decides whether the ladder is raised. The reward reaches the balance
 * only later, when its count ends after a button press or when the scene is unloaded.
 */
#include "progression/level_up_pop.h"

#include "progression/game_scene.h"
#include "progression/level_info.h"
#include "services/ad_manager.h"

namespace bv::test {
namespace {

class LevelUpPopTest : public GameSceneTest {
protected:
    /// Level up from level 1 (a counter of 23 at the check) and let the popup set itself up.
    void levelUp(const std::string& tenMillion, const std::string& ladder = "", int from = 1) {
        // The meter adds one at scene start, giving the 23 the check needs; a counter of 22 at the
        // check would not level up.
        store.setInt("diamond", 22);
        store.setInt("levelNumber", from);
        store.setString("balanceDouble", "1000");
        // An empty argument writes nothing, so the key keeps whatever the store already holds.
        if (!tenMillion.empty()) store.setString("10Million", tenMillion);
        if (!ladder.empty()) store.setString("maxBetVal", ladder);
        Json children = registryObjects();
        children.push_back(part("level_meter"));
        build(children);
        // Cleared after the build so that errors() leaves out anything logged while the scene was
        // starting.
        world.log().clear();
        object("levelInfo").component<LevelInfo>()->openLevelUpPop();
        frames(1);
    }
    GameObject& pop() { return *world.find("levelUpPop"); }
    // Searches inside the popup only, because the meter has a "levelText" of its own that a search
    // of the whole world could return first.
    GameObject& inPop(const std::string& name) { return *pop().findDescendant(name); }
    Vec3 at(const std::string& name) { return inPop(name).transform().localPosition; }
    int errors() {
        int n = 0;
        for (const auto& l : world.log().lines()) n += l.level == LogLevel::Error;
        return n;
    }
};

TEST_F(LevelUpPopTest, BeforeTenMillionShowsLevelAndRewardOnly) {
    levelUp("", "3,10,50");
    EXPECT_EQ(inPop("levelText").text()->text, "2");
    EXPECT_EQ(inPop("scoreText").text()->text, "200");
    EXPECT_TRUE(inPop("before10").activeSelf());
    EXPECT_FALSE(inPop("after10").activeSelf());
    EXPECT_EQ(at("levelText"), (Vec3{0, 223, 0}));
    EXPECT_EQ(at("scoreText"), (Vec3{0, -157, 0}));
    EXPECT_EQ(store.getString("maxBetVal"), "3,10,50");
}

// The popup names the machines the new level opened in the lobby, in either layout.
TEST_F(LevelUpPopTest, SaysWhichMachineTheNewLevelOpened) {
    struct Case {
        int from;
        const char* tenMillion;
        const char* says;
        Vec3 at;
    };
    // The level reached is `from` + 1, so the first case is level 2. Level 9 opens no machine: its
    // line is empty but still takes its place in the layout.
    for (Case c : {Case{1, "false", "GEMS IS OPEN IN THE LOBBY", {0, 80, 0}},
                   Case{3, "true", "COSMOS IS OPEN IN THE LOBBY", {0, -130, 0}},
                   Case{8, "false", "", {0, 80, 0}}, Case{21, "true", "TREASURE IS OPEN IN THE LOBBY", {0, -130, 0}}}) {
        levelUp(c.tenMillion, "3,10,50", c.from);
        EXPECT_EQ(inPop("openedText").text()->text, c.says) << "level " << c.from + 1;
        EXPECT_EQ(at("openedText"), c.at) << "level " << c.from + 1;
        world.unloadScene();
    }
}

TEST_F(LevelUpPopTest, OnlyTheExactTextTrueCountsAsTenMillion) {
    for (const char* notTrue : {"True", "yes", "false"}) {
        levelUp(notTrue, "3,10,50");
        EXPECT_TRUE(inPop("before10").activeSelf()) << notTrue;
        EXPECT_EQ(store.getString("maxBetVal"), "3,10,50") << notTrue;
        world.unloadScene();
    }
}

TEST_F(LevelUpPopTest, AfterTenMillionRaisesTheTopBetAtOnce) {
    struct Case {
        const char* ladder;
        const char* stored;
        const char* shown;
        int errors;
    };
    // The new top is the last entry plus 3000, not the largest plus 3000: 100000 gives 103000, and
    // 2010 gives 5010 although 5010 comes earlier. An entry that is not a number is dropped from
    // the stored ladder and logs one error. 2147482000 + 3000 would pass the int limit, so it
    // becomes 2147483647.
    for (Case c : {Case{"3,10,100000", "3,10,100000,103000", "103,000", 0},
                   Case{"1000,abc,5000", "1000,5000,8000", "8,000", 1},
                   // last + 3000 already in the ladder: shown, not added again
                   Case{"3,5010,2010", "3,5010,2010", "5,010", 0},
                   // the top stops at the largest bet an entry holds, then stays there
                   Case{"3,2147482000", "3,2147482000,2147483647", "2,147,483,647", 0},
                   Case{"3,2147483647", "3,2147483647", "2,147,483,647", 0}}) {
        levelUp("true", c.ladder);
        EXPECT_TRUE(inPop("after10").activeSelf()) << c.ladder;
        EXPECT_FALSE(inPop("before10").activeSelf()) << c.ladder;
        EXPECT_EQ(at("levelText"), (Vec3{0, 565, 0})) << c.ladder;
        EXPECT_EQ(at("scoreText"), (Vec3{0, 302, 0})) << c.ladder;
        EXPECT_EQ(store.getString("maxBetVal"), c.stored) << c.ladder;
        EXPECT_EQ(inPop("maxBet").text()->text, c.shown) << c.ladder;
        EXPECT_EQ(errors(), c.errors) << c.ladder;
        world.unloadScene();
    }
}

// With no last entry there is nothing to add 3000 to, so the key stays absent and one error is
// logged.
TEST_F(LevelUpPopTest, AnEmptyLadderIsNotRaised) {
    levelUp("true", "");
    EXPECT_EQ(store.getString("maxBetVal", "absent"), "absent");
    EXPECT_EQ(errors(), 1);
}

// The press closes the popup, leaves "maxBet" as the reason with the ad controller and starts the
// count without waiting for a video. The ladder was already raised at the level-up, so 3050
// appears once.
TEST_F(LevelUpPopTest, VideoButtonAsksForTheVideoAndPaysWithoutOne) {
    levelUp("true", "3,10,50");
    click("watchVideoForMaxBet");
    EXPECT_EQ(world.find("levelUpPop"), nullptr);
    EXPECT_EQ(object("adManager").component<AdManager>()->oneTimePopReason, "maxBet");
    // The reward of 200 is counted in steps of 20 and stored only at the end, so the run must
    // outlast the whole count.
    run(1.2);
    EXPECT_EQ(balance(), "1200");
    EXPECT_EQ(store.getString("maxBetVal"), "3,10,50,3050");
}

TEST_F(LevelUpPopTest, ASecondPressInTheSameFramePaysOnce) {
    levelUp("");
    auto& b = inPop("thanksBtn");
    // Both presses are queued before a frame runs, so the second arrives when the first has
    // already collected the reward. Paying twice would give 1400.
    for (int i = 0; i < 2; ++i) {
        world.input().push({InputEvent::Kind::Press, b.handle()});
        world.input().push({InputEvent::Kind::Release, b.handle()});
    }
    frames(1);
    run(2);
    EXPECT_EQ(balance(), "1200");
}

// Leaving with the popup still open books the owed 200 during the unload itself; no later frame is
// needed.
TEST_F(LevelUpPopTest, ALevelNotCollectedWhenTheSceneGoesStillPays) {
    levelUp("");
    world.unloadScene();
    EXPECT_EQ(balance(), "1200");
}

}  // namespace
}  // namespace bv::test
