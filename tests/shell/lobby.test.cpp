/*
 * Plays the lobby scene through clicks, input events and simulated time, then checks what a player
 * would see and which calls reached the ad network. A test writes the store, loads the lobby, runs
 * a frame and drops the ad calls made so far, in that order. Many waits end just short of or just
 * past a deadline, so changing a slide or delay in the lobby means changing these figures too.
 */
#include "shell/lobby.h"

#include <algorithm>
#include <string>

#include "progression/game_scene.h"
#include "runtime/object_search.h"
#include "services/leaderboard_manager.h"
#include "scripted_services/scripted_ad_network.h"
#include "shell/menu.h"

namespace bv::test {
namespace {

/// The real lobby scene on a scripted ad network, with stand-ins for the machines the
/// tests open, so these tests do not depend on the machine scenes.
class LobbyTest : public GameSceneTest {
protected:
    LobbyTest() {
        world.provide<AdNetwork>(&ads);
        // The builder runs when the scene is loaded, after the loop has ended, so it captures the
        // pointer by value; the literal it points to lasts as long as the program.
        for (const char* name : {"machine5", "machine6", "bonusRoom"})
            world.registerScene(name, [name](World& w) { w.createRoot(std::string(name) + "StandIn"); });
    }
    // The store is filled first because the lobby takes its texts and locks from it. Starting the
    // lobby already asks for an interstitial, so the last line empties the record; otherwise a
    // test that expects no ad call would fail.
    void enter(int level = 1) {
        store.setInt("levelNumber", level);
        store.setString("balanceDouble", "1234567");
        world.loadSceneNow("lobby");
        frames(1);
        ads.takeCalls();
    }
    Lobby& theLobby() { return *object("lobby").component<Lobby>(); }
    bool shown(const std::string& name) { return object(name).activeInHierarchy(); }
    void back() {
        world.input().push({InputEvent::Kind::Back});
        frames(1);
    }

    ScriptedAdNetwork ads;
};

TEST_F(LobbyTest, StartsOnTheFirstPageWithTheBalanceAndNoBanner) {
    // Sets the scene up by hand rather than with enter(), which would discard the start-up ad
    // calls checked below.
    store.setInt("levelNumber", 3);
    store.setString("balanceDouble", "1234567");
    world.loadSceneNow("lobby");
    frames(1);
    EXPECT_EQ(text("creditText"), "1,234,567");
    EXPECT_EQ(text("levelText"), "3");
    EXPECT_TRUE(shown("nextBtn"));
    EXPECT_FALSE(shown("previousBtn"));
    EXPECT_FALSE(shown("loadingPage"));
    EXPECT_FALSE(shown("ratePage"));
    const auto calls = ads.takeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "loadInterstitial"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "createBanner"), calls.end());
}

TEST_F(LobbyTest, PagesSlideToTheirPositionsWithTheRightButtons) {
    enter();
    struct Step {
        const char* press;
        int page;
        float x;
        bool next, previous;
    };
    // Each step goes on from the page the last one left, so the order matters. The stops are
    // unevenly spaced: the strip moves 1026, then 1004, then 1074.
    for (Step s : {Step{"nextBtn", 1, -1026, true, true}, Step{"nextBtn", 2, -2030, true, true},
                   Step{"nextBtn", 3, -3104, false, true}, Step{"previousBtn", 2, -2030, true, true},
                   Step{"previousBtn", 1, -1026, true, true}, Step{"previousBtn", 0, 0, true, false}}) {
        const float from = object("lobbyIcon").transform().localPosition.x;
        click(s.press);
        // A quarter second is inside the slide and 0.55 s in all is past its end. Midway the strip
        // must have left its start and not yet reached its stop, which rules out a jump at either
        // end.
        run(0.25);
        const float midway = object("lobbyIcon").transform().localPosition.x;
        EXPECT_NE(midway, from) << "the strip slides rather than jumping";
        EXPECT_NE(midway, s.x);
        run(0.3);
        EXPECT_EQ(theLobby().pageId, s.page);
        EXPECT_FLOAT_EQ(object("lobbyIcon").transform().localPosition.x, s.x) << "page " << s.page;
        EXPECT_EQ(shown("nextBtn"), s.next) << "page " << s.page;
        EXPECT_EQ(shown("previousBtn"), s.previous) << "page " << s.page;
    }
}

TEST_F(LobbyTest, EachPageShowsItsOwnFourMachinesInsideTheScreen) {
    enter();
    for (int page = 0; page < 4; ++page) {
        for (int n = 1; n <= 16; ++n) {
            const float x = object("machine" + std::to_string(n)).worldPosition().x;
            // The screen is 1080 wide with its middle at 0. Machine 5 sits at 796 on the strip,
            // off to the right on page 0; sliding by -1026 brings it to -230, in view.
            const bool onScreen = x > -540 && x < 540;
            EXPECT_EQ(onScreen, (n - 1) / 4 == page) << "machine" << n << " on page " << page;
        }
        if (page < 3) {
            click("nextBtn");
            run(0.6);
        }
    }
}

TEST_F(LobbyTest, LocksOpenAsTheLevelRises) {
    // Required levels rise along the strip: 1 1 2 3 | 4 5 6 7 | 8 10 12 14 | 16 18 20 22.
    const int required[16] = {1, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 18, 20, 22};
    // Level 4 equals machine5's requirement, which shows that reaching the level is enough; 11
    // falls between 10 and 12 and opens ten machines; 1 opens two and 22 all sixteen.
    for (int level : {1, 4, 11, 22}) {
        enter(level);
        for (int n = 1; n <= 16; ++n) {
            const std::string name = "machine" + std::to_string(n);
            const bool open = level >= required[n - 1];
            EXPECT_EQ(object(name).button()->interactable, open) << name << " at level " << level;
            EXPECT_EQ(object(name + "Lock").activeSelf(), !open) << name << " at level " << level;
            EXPECT_EQ(text(name + "LockLevel"), std::to_string(required[n - 1]));
        }
        world.unloadScene();
    }
}

TEST_F(LobbyTest, AMachineOpensOneSecondAfterTheInterstitialAndTheLoadingPage) {
    enter(4);
    click("machine5");
    const auto calls = ads.takeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "loadInterstitial"), calls.end()) << "none loaded: one is loaded";
    EXPECT_TRUE(shown("loadingPage"));
    run(0.95);
    EXPECT_EQ(world.sceneName(), "lobby");
    run(0.1);
    EXPECT_EQ(world.sceneName(), "machine5");
}

TEST_F(LobbyTest, EveryMachineButtonOpensTheMachineItIsNamedAfter) {
    for (int n = 1; n <= 16; ++n) {
        const std::string name = "machine" + std::to_string(n);
        world.registerScene(name, [name](World& w) { w.createRoot(name + "StandIn"); });
    }
    for (int n = 1; n <= 16; ++n) {
        enter(22);
        // The presses come with no time between them, so paging must not wait for the slide to
        // finish. Machine 14 needs (14 - 1) / 4 = 3 presses.
        for (int page = 0; page < (n - 1) / 4; ++page) click("nextBtn");
        run(0.6);
        click("machine" + std::to_string(n));
        run(1.1);
        EXPECT_EQ(world.sceneName(), "machine" + std::to_string(n));
    }
}

TEST_F(LobbyTest, ALoadedInterstitialIsShownOnTheWay) {
    enter(4);
    // Fills the request made as the lobby started; with nothing loaded, the click would ask for an
    // ad instead of showing one.
    ads.fill(AdKind::Interstitial);
    frames(1);
    click("machine5");
    const auto calls = ads.takeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "showInterstitial"), calls.end());
}

TEST_F(LobbyTest, ASceneThatIsNoMachineSkipsTheAdAndTheLoadingPageButStillWaits) {
    enter();
    theLobby().openScene("bonusRoom");
    EXPECT_TRUE(ads.takeCalls().empty());
    frames(1);
    EXPECT_FALSE(shown("loadingPage"));
    run(0.9);
    EXPECT_EQ(world.sceneName(), "lobby");
    run(0.2);
    EXPECT_EQ(world.sceneName(), "bonusRoom");
}

TEST_F(LobbyTest, AMachineNotYetBuiltIsLoggedAndTheLobbyStays) {
    enter(22);
    theLobby().openScene("machine99");
    run(1.5);
    EXPECT_EQ(world.sceneName(), "lobby");
    EXPECT_FALSE(shown("loadingPage"));
    EXPECT_TRUE(logged("no scene named \"machine99\"; staying in \"lobby\""));
}

TEST_F(LobbyTest, ASecondPressWithinTheSecondLoadsBothAndTheLaterStays) {
    enter(6);
    click("machine5");
    run(0.5);
    // The presses come at 0 and 0.5 s, so machine5 loads at 1.0 and machine6 at 1.5: the second
    // load outlives the lobby that started it. The last two seconds show that nothing else is
    // pending.
    click("machine6");
    run(0.5);
    EXPECT_EQ(world.sceneName(), "machine5");
    run(0.5);
    EXPECT_EQ(world.sceneName(), "machine6");
    run(2);
    EXPECT_EQ(world.sceneName(), "machine6");
}

TEST_F(LobbyTest, TheBackKeyShowsTheRatePageEvenWithTheMenuOpen) {
    enter();
    back();
    EXPECT_TRUE(shown("ratePage"));
    click("closeRatePage");
    click("openMenu");
    ASSERT_TRUE(theLobby().menuPage);
    back();
    EXPECT_TRUE(shown("ratePage"));
    frames(1);
    EXPECT_FALSE(theLobby().menuPage) << "the menu closes on the same key";
}

TEST_F(LobbyTest, TheLobbysMenuHasNoMachineSoundButtonsAndItsSwitchWorksBothWays) {
    enter();
    click("openMenu");
    auto* m = findComponentBelow<bv::Menu>(*theLobby().menuPage.get());
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->machineSoundOn);
    EXPECT_FALSE(m->machineSoundOff);
    EXPECT_TRUE(m->leaderboardManager);
    // Stored outright because a press with nothing stored turns the sound on, which would reverse
    // the checks below.
    store.setString("soundStatus", "on");
    click("toggleSound");
    EXPECT_EQ(store.getString("soundStatus"), "off");
    EXPECT_EQ(world.masterVolume(), 0.0f);
    click("toggleSound");
    EXPECT_EQ(store.getString("soundStatus"), "on");
    EXPECT_EQ(world.masterVolume(), 1.0f);
}

TEST_F(LobbyTest, NoBannerSurvivesTheMoveFromAMachine) {
    // However the machine is left, its banner goes with it.
    for (bool byLobbyButton : {true, false}) {
        world.loadSceneNow("machine2");
        frames(1);
        ads.fill(AdKind::Banner);
        frames(1);
        // Drops the calls made while the machine was running, so the counts below cover just the
        // move: one destroy, not two, and no new banner.
        ads.takeCalls();
        if (byLobbyButton) {
            click("openLobby");
            frames(1);
        } else {
            world.loadSceneNow("lobby");
            frames(1);
        }
        ASSERT_EQ(world.sceneName(), "lobby");
        const auto calls = ads.takeCalls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "destroyBanner"), 1) << byLobbyButton;
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "createBanner"), 0) << byLobbyButton;
        world.unloadScene();
    }
}

}  // namespace
}  // namespace bv::test
