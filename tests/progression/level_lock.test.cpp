/*
 * Each test stores a player level, builds a machine button with a lock beside it, and reads what
 * the lock decided when the scene started. An open lock hides itself and leaves the button usable;
 * a closed one stays visible and makes the button ignore presses. The level must be stored before
 * the scene is built, because building also runs the first frame. Touches go through the input
 * queue, and the shake and message then play out on game time.
 */
#include "progression/level_lock.h"

#include "progression/game_scene.h"

namespace bv::test {
namespace {

class LevelLockTest : public GameSceneTest {
protected:
    // The lock finds the button and its two texts by name, so these names must match the objects
    // built here. Its own button calls "answer" on the lock itself, which is how a touch reaches
    // it.
    void open(int playerLevel, int lockLevel, bool testing = false) {
        store.setInt("levelNumber", playerLevel);
        build(Json::array(
            {{{"name", "machine5"}, {"button", Json::object()}},
             {{"name", "machine5Lock"},
              {"components",
               {{{"type", "levelLock"},
                 {"fields",
                  {{"levelNumber", lockLevel}, {"gameBtn", "machine5"}, {"levelDisplay", "machine5LockText"},
                   {"testing", testing}, {"message", "machine5LockMessage"}}}}}},
              {"button", {{"onClick", {{{"target", "machine5Lock"}, {"call", "answer"}}}}}},
              {"children", {textObject("machine5LockText"), textObject("machine5LockMessage")}}}}));
    }
    bool locked() { return object("machine5Lock").activeSelf(); }
    bool usable() { return object("machine5").button()->interactable; }
};

TEST_F(LevelLockTest, OpensAtTheRequiredLevel) {
    struct Case {
        int player, lock;
        bool testing, open;
    };
    // A level equal to the required one is enough (7 against 7), one below is not (7 against 8),
    // and `testing` opens the lock whatever the level (1 against 8).
    for (Case c : {Case{7, 7, false, true}, Case{7, 8, false, false}, Case{9, 8, false, true},
                   Case{1, 8, true, true}}) {
        open(c.player, c.lock, c.testing);
        EXPECT_EQ(locked(), !c.open) << c.player << " vs " << c.lock;
        EXPECT_EQ(usable(), c.open) << c.player << " vs " << c.lock;
        EXPECT_EQ(text("machine5LockText"), std::to_string(c.lock));
        EXPECT_TRUE(logged(std::to_string(c.player)));
        world.unloadScene();
    }
}

TEST_F(LevelLockTest, AClosedLockIgnoresPresses) {
    open(2, 8);
    int presses = 0;
    object("machine5").button()->onClick.push_back([&] { ++presses; });
    click("machine5");
    EXPECT_EQ(presses, 0);
}

// A touch on a closed lock answers: the machine's button shakes about its place and comes back
// to it, and "Reach level N" shows for a while; a second touch during a shake starts it again
// from the same place.
TEST_F(LevelLockTest, AClosedLockAnswersATouch) {
    open(2, 8);
    GameObject& button = object("machine5");
    // Taken before the first touch, since a position read during a shake would be off centre.
    const float home = button.transform().localPosition.x;
    EXPECT_FALSE(object("machine5LockMessage").activeSelf());
    click("machine5Lock");
    run(0.07);
    EXPECT_NE(button.transform().localPosition.x, home);
    EXPECT_TRUE(object("machine5LockMessage").activeSelf());
    EXPECT_EQ(text("machine5LockMessage"), "Reach level 8");
    click("machine5Lock");
    // One second is long enough for the shake to end but shorter than the message's time.
    run(1.0);
    EXPECT_FLOAT_EQ(button.transform().localPosition.x, home);
    EXPECT_TRUE(object("machine5LockMessage").activeSelf()) << "the second touch keeps it up";
    // Together with the second already run this exceeds the message's full time, counted from the
    // second touch.
    run(LevelLock::kMessageSeconds);
    EXPECT_FALSE(object("machine5LockMessage").activeSelf());
    EXPECT_FALSE(button.button()->interactable);
}

}  // namespace
}  // namespace bv::test
