// What survives the scene going away, the long press that starts automatic spinning, leaving
// for the lobby, and what a machine file or rule that cannot be used does to the scene load.
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "machines/controller_fixture.h"

namespace bv::test {
namespace {

// Follows the money and the spin state when something cuts a machine short. The bet leaves the
// balance at the press, and the win is owed from then on but reaches the balance when its count
// ends or the scene unloads, whichever is first. The tests therefore stop the clock at chosen
// moments around the reel stops at 0.7, 1.0 and 1.3 s, then unload, release a button or ask for
// the lobby. The store outlives the scene, which is why the balance can still be read afterwards.
constexpr int kStop2 = 4, kStop4 = 8, kStop5 = 10, kBlank = 1;

class Unload : public ControllerTest {};

TEST_F(Unload, AMachineCountCutShortBooksItsWholeTarget) {
    setBalance(1000);
    build({.rules = {"flagship"}});
    machine->betId = 2;
    machine->betAmount = 50;
    spinDrawing(kStop2, kStop4, kStop5);  // 1 x 50
    // The last reel stops at 1.3 s, so this is 0.35 s into the count. The balance holds 1000 - 50
    // = 950 until the count is over or cut short.
    run(1.3 + 0.35);
    EXPECT_EQ(balance(), 950) << "still counting";
    world.unloadScene();
    EXPECT_EQ(balance(), 1000);
}

TEST_F(Unload, ASpinWhoseReelsStillTurnBooksTheWinItsPressDecided) {
    // The three moments fall before the first stop, between the first and second, and between the
    // second and third, all ahead of any count.
    for (const double leaveAt : {0.0, 0.8, 1.25}) {
        setBalance(1000);
        build({.rules = {"flagship"}});
        machine->betId = 2;
        machine->betAmount = 50;
        spinDrawing(kStop2, kStop4, kStop5);  // 1 x 50, owed from the press on
        EXPECT_EQ(store.owedWins().size(), 1U);
        run(leaveAt);
        world.unloadScene();
        EXPECT_EQ(balance(), 1000) << "left at " << leaveAt << " s: the bet taken, the win booked";
        // An entry left here would be booked a second time later and would also break the size
        // check of the next round.
        EXPECT_TRUE(store.owedWins().empty());
    }
}

TEST_F(Unload, ARegistryCountCutShortBooksItsWholeTarget) {
    setBalance(1000);
    build(SceneOptions{});
    ui->collectWin(40.7);
    run(0.25);
    // The count has shown 10 so far, yet the unload books 40, not 40 on top of the 10. The
    // fraction of 40.7 is dropped.
    EXPECT_EQ(text("winText"), "10");
    world.unloadScene();
    EXPECT_EQ(balance(), 1040) << "the whole part, once";
}

TEST_F(Unload, FinishedCountsAreNotBookedAgain) {
    setBalance(1000);
    build(SceneOptions{});
    ui->collectWin(30);
    run(1.5);
    EXPECT_EQ(balance(), 1030);
    EXPECT_TRUE(interactable("spinBtn"));
    world.unloadScene();
    EXPECT_EQ(balance(), 1030);
}

TEST_F(Unload, TheRegistryLogsHowLongTheSceneWasOpen) {
    build(SceneOptions{});
    // 200 s is 3 minutes and 20 seconds of game time, not of wall time.
    run(200);
    world.log().takeNew();
    world.unloadScene();
    const auto lines = world.log().takeNew();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().text, "00:03:20");
}

class LongPress : public ControllerTest {
protected:
    void SetUp() override {
        setBalance(1000);
        build(SceneOptions{});
    }
};

TEST_F(LongPress, HoldingForOneAndAHalfSecondsStartsAutomaticSpinning) {
    // The draws are rigged by hand, because here the controller starts the spin itself and
    // spinDrawing would start one at once.
    world.random().rig({99, 0, kBlank, kBlank, kBlank});
    machine->spinButtonPressed();
    // Just short of the 1.5 s hold, so neither the mode nor the balance may have changed yet.
    run(1.45);
    EXPECT_FALSE(machine->autoSpin);
    EXPECT_EQ(balance(), 1000);
    run(0.1);
    EXPECT_TRUE(machine->autoSpin);
    EXPECT_EQ(balance(), 997);
    EXPECT_TRUE(shown("spinStopButton"));
    EXPECT_FALSE(shown("spinBtn"));
    machine->spinButtonReleased();
    EXPECT_EQ(balance(), 997) << "the release after a hold does not spin again";
}

TEST_F(LongPress, AutomaticSpinsFollowUntilTheStopButton) {
    // Ten values for two spins: the one that the hold starts and the one that follows by itself.
    world.random().rig({99, 0, kBlank, kBlank, kBlank, 99, 0, kBlank, kBlank, kBlank});
    machine->spinButtonPressed();
    run(1.5);
    // Template: the next spin starts at the count's end, 1.4 s after the spin.
    run(1.45);
    EXPECT_EQ(balance(), 994);
    // The second spin is only about 0.05 s old here. It plays to its end and gives the button
    // back, but no third bet is taken, so the balance stays at 994.
    machine->stopAutoSpin();
    EXPECT_FALSE(machine->autoSpin);
    EXPECT_TRUE(shown("spinBtn"));
    EXPECT_FALSE(shown("spinStopButton"));
    run(1.5);
    EXPECT_EQ(balance(), 994);
    EXPECT_TRUE(interactable("spinBtn"));
}

TEST_F(LongPress, AShortPressSpinsOnceOnRelease) {
    world.random().rig({99, 0, kBlank, kBlank, kBlank});
    machine->spinButtonPressed();
    run(1.0);
    machine->spinButtonReleased();
    EXPECT_EQ(balance(), 997);
    // Takes the clock to 2.0 s after the press, past the 1.5 s mark, to show that the release
    // called off the pending hold.
    run(1.0);
    EXPECT_FALSE(machine->autoSpin);
    EXPECT_TRUE(shown("spinBtn"));
}

TEST_F(LongPress, AReleaseWhileTheReelsSpinDoesNothing) {
    world.random().rig({99, 0, kBlank, kBlank, kBlank});
    // The first release spins even without a press before it; the second finds the reels turning
    // and takes no bet.
    machine->spinButtonReleased();
    machine->spinButtonReleased();
    EXPECT_EQ(balance(), 997);
}

struct LeaveCase {
    const char* what;
    bool menuOpen;
    bool bannerDealt;
    bool leaves;
    double intoSpin = -1;  ///< seconds since a spin (4 4 4, 6 x bet) started; < 0: no spin
};

/// A template machine in a scene of its own name, so each case can load it afresh.
class Leaving : public ControllerTest {
protected:
    // Does not use build, because leaving needs named scenes to switch between. The ad manager is
    // part of the scene since its bannerDealt flag decides whether the machine may be left.
    void SetUp() override {
        components.add<UiManager>("uiManager");
        components.add<AdManager>("adManager");
        components.add<SpinRewards>("spinRewards");
        registerMachineControllers(components);
        useRules("machine2", {});
        world.registerScene("machine", [this](World& w) {
            buildSceneFromText(w, components, controllerScene({.type = "machine2", .rules = {}, .withAdManager = true}), "machine");
        });
        world.registerScene("lobby", [](World& w) { w.createRoot("lobbyRoot"); });
    }
    void enter(const LeaveCase& c) {
        world.loadSceneNow("machine");
        world.step(0);
        machine = world.find("machine")->component<MachineController>();
        world.find("adManager")->component<AdManager>()->bannerDealt = c.bannerDealt;
        if (c.menuOpen) {
            GameObject& menu = world.find("machine")->addChild("menu");
            menu.modal = true;  // as the menu's template declares it
            machine->menuPage = &menu;
        }
        // Written after the load, because the scene being replaced may still book an owed win as
        // it goes, which would change the starting balance.
        writeBalance(store, 1000);
        world.random().clearRig();  // the stops a spin left behind do not reach the next case
        if (c.intoSpin >= 0) {
            spinDrawing(8, 8, 8);
            run(c.intoSpin);
        }
        // Clears what loading and spinning logged, so that the first new line is the one openLobby
        // writes.
        world.log().takeNew();
    }
    /// What the balance must be after leaving: the bet taken, and the win once decided.
    double balanceAfter(const LeaveCase& c) const {
        if (c.intoSpin < 0) return 1000;
        // The win is 6 x 3 = 18, so leaving during the count gives 1015. Where the reels keep the
        // player in the scene, only the bet is gone, 997.
        return c.leaves ? 1000 - 3 + 18 : 1000 - 3;
    }
    // With the last stop at 1.3 s, 1.1 s is still too early to leave, while 1.35 s is inside the
    // count and leaving is allowed.
    const std::vector<LeaveCase> cases{
        {"nothing in the way", false, true, true},
        {"the settings menu is open", true, true, false},
        {"the banner is not dealt", false, false, false},
        {"the reels turn", false, true, false, 0.5},
        {"reels 1 and 2 have stopped", false, true, false, 1.1},
        {"the win counts", false, true, true, 1.35},
    };
};

TEST_F(Leaving, TheTemplateLeavesByTheBackKeyOnlyWithoutAMenuAndWithTheBanner) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        enter(c);
        world.input().push({InputEvent::Kind::Back});
        world.step(1.0 / 60.0);
        EXPECT_EQ(world.sceneName(), c.leaves ? "lobby" : "machine");
        EXPECT_EQ(readBalance(store, world.log()), balanceAfter(c));
    }
}

TEST_F(Leaving, TheLobbyButtonLogsItsLineAndLeavesUnderTheSameConditions) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        enter(c);
        machine->openLobby();
        world.step(1.0 / 60.0);
        EXPECT_EQ(world.sceneName(), c.leaves ? "lobby" : "machine");
        EXPECT_EQ(readBalance(store, world.log()), balanceAfter(c));
        const auto lines = world.log().takeNew();
        ASSERT_FALSE(lines.empty());
        // The line is written even when leaving is refused, and it names only the menu and the
        // banner: with turning reels it reads ;;;;True although the scene stays.
        EXPECT_EQ(lines.front().text,
                  std::string(c.menuOpen ? "menu" : "") + ";;;;" + (c.bannerDealt ? "True" : "False"));
    }
}

class SceneLoad : public ControllerTest {};

TEST_F(SceneLoad, AMachineWithoutADataFileIsALoadError) {
    // An asset folder that holds no machine files.
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "bv_no_machine_files";
    std::filesystem::create_directories(empty);
    // Kept as a copy, since the pointer from getenv may not survive the setenv that follows.
    std::optional<std::string> saved;
    if (const char* v = std::getenv("BRIGHTVAULT_ASSETS")) saved = v;
    ::setenv("BRIGHTVAULT_ASSETS", empty.c_str(), 1);
    try {
        build({.type = "machine14", .rules = {}, .withAdManager = false});
        // ADD_FAILURE lets the test go on, where FAIL would return at once and skip restoring the
        // variable, which the whole process shares.
        ADD_FAILURE() << "the scene loaded";
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("machine14"), std::string::npos) << e.what();
    }
    if (saved) ::setenv("BRIGHTVAULT_ASSETS", saved->c_str(), 1);
    else ::unsetenv("BRIGHTVAULT_ASSETS");
}

TEST_F(SceneLoad, RulesInTheSceneAreRefusedForTheyLiveInTheDataFile) {
    try {
        // The same rules are also served as machine data, so the refusal is due to their place in
        // the scene, not to their content.
        build({.rules = {"flagship"}, .rulesInScene = true});
        FAIL() << "the scene loaded";
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("data file"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace bv::test
