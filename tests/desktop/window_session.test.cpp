// A newcomer's session in the real window on a laptop-sized virtual display (1366 x 768):
// each path clicked through the window's own input and hit test (BRIGHTVAULT_AUTOCLICK),
// then checked in the state the window leaves (BRIGHTVAULT_EXIT_DUMP: store, texts, shown
// and interactable objects) and in its last frame (BRIGHTVAULT_EXIT_SHOT).
//
// Outcomes come from seeds: the first spin of seed 126 is a big win of 300 on the bet of 3,
// that of seed 176 opens the bonus wheel, whose turn gives 4,000. The house ads' timing is
// set in the private configuration folder, as a player can.
#include <nlohmann/json.hpp>

#include "desktop/window_run.h"

namespace bv {
namespace {

namespace fs = std::filesystem;
using namespace bv::test;
using Json = nlohmann::json;

struct Session {
    std::string clicks;       ///< BRIGHTVAULT_AUTOCLICK
    double quitAfter = 0;     ///< real seconds
    int seed = 1;
    std::string config;       ///< the player's config.json, when not empty
    std::string storeSetup;   ///< driver-script store lines run on the store before the window opens
};

struct Ended {
    int status = -1;
    Json dump;
    std::string log;
};

class WindowSession : public WindowTest {
protected:
    fs::path shot() const { return dir / "exit.png"; }

    Ended play(const Session& s) {
        const fs::path store = dir / "player.db", dumpFile = dir / "exit.json", log = dir / "window.log";
        if (!s.config.empty()) {
            fs::create_directories(dir / "config" / "brightvault");
            std::ofstream(dir / "config" / "brightvault" / "config.json") << s.config;
        }
        if (!s.storeSetup.empty()) {
            const fs::path setup = dir / "setup.script";
            std::ofstream(setup) << s.storeSetup;
            Command headless = privateRun();
            headless << fs::path(BV_EXECUTABLE) << " --headless --store " << store << " --script " << setup << " >"
                     << log << " 2>&1";
            if (run(headless) != 0) return {-1, {}, readAll(log)};
        }
        Command window = privateRun();
        window << "BRIGHTVAULT_QUIT_AFTER=" << std::to_string(s.quitAfter).c_str()
               << " BRIGHTVAULT_EXIT_SHOT=" << shot() << " BRIGHTVAULT_EXIT_DUMP=" << dumpFile
               << " BRIGHTVAULT_AUTOCLICK=" << s.clicks.c_str() << " xvfb-run -a -s '-screen 0 1366x768x24' "
               << fs::path(BV_EXECUTABLE) << " --store " << store << " --seed " << std::to_string(s.seed).c_str()
               << " >" << log << " 2>&1";
        Ended e;
        e.status = run(window);
        e.log = readAll(log);
        std::ifstream in(dumpFile);
        if (in) e.dump = Json::parse(in, nullptr, false);
        return e;
    }

    /// Runs a driver script headless on a store of its own; the store it leaves.
    Json headlessStore(const std::string& script, int seed) {
        const fs::path file = dir / "reference.script", store = dir / "reference.db", log = dir / "reference.log";
        std::ofstream(file) << script << "dump store\n";
        Command c = privateRun();
        c << fs::path(BV_EXECUTABLE) << " --headless --seed " << std::to_string(seed).c_str() << " --store " << store
          << " --script " << file << " >" << log << " 2>&1";
        if (run(c) != 0) return {};
        std::string last;
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);) last = line;
        return Json::parse(last, nullptr, false).value("store", Json::object());
    }
};

bool contains(const Json& list, const char* name) {
    return list.is_array() && std::find(list.begin(), list.end(), name) != list.end();
}

// The brightest point along the top bar (its level star, sound switch and round buttons):
// drawn in full it has white and bright green in it; under a shade all of it is dimmed.
int topBarBrightest(const Shot& s) {
    int most = 0;
    for (float x = -520; x <= 520; x += 4) {
        const auto p = s.at(x, 880);
        most = std::max({most, p.r, p.g, p.b});
    }
    return most;
}

// No ad fills, so no video offer comes up over what is being looked at.
const char* const kNoAds = R"({"houseAdFailureRate": 1})";
// Ads that load at once and a one-second video.
const char* const kQuickAds = R"({"houseAdFillSeconds": 0.5, "houseAdFailureRate": 0, "houseVideoSeconds": 1})";

TEST_F(WindowSession, ABigWinShowsItsAmountInAWindowThatFitsTheLaptopScreen) {
    // A video is ready by then: the video offer must wait rather than cover the amount.
    const Ended e = play({"3.5:spinBtn", 11, 126, kQuickAds, ""});
    ASSERT_EQ(e.status, 0) << e.log;
    ASSERT_TRUE(e.dump.is_object()) << e.log;
    EXPECT_EQ(e.log.find("was not played"), std::string::npos) << e.log;
    EXPECT_TRUE(contains(e.dump["shown"], "bigWin"));
    EXPECT_FALSE(contains(e.dump["shown"], "oneTimePop"));
    EXPECT_EQ(e.dump["texts"].value("winText", ""), "300");
    EXPECT_EQ(e.dump["store"].value("balanceDouble", ""), "50297");

    const Shot picture(shot());
    ASSERT_NE(picture.surface, nullptr);
    // The window is the largest 9:16 window that fits under a title bar: all of it, top bar
    // included, on the 768 rows of the screen.
    EXPECT_LE(picture.surface->h, 768 - 30);
    EXPECT_GE(picture.surface->h, 768 - 60);
    EXPECT_NEAR(picture.surface->w * 16.0 / picture.surface->h, 9.0, 0.05);
    // The overlay's amount sits on its dark plate below the banner, in gold.
    int gold = 0, plate = 0;
    for (float x = -280; x <= 280; x += 8) {
        const auto p = picture.at(x, 0);
        if (p.r > 200 && p.g > 170 && p.b < 170) ++gold;
        if (p.r < 80 && p.g < 50 && p.b < 90) ++plate;
    }
    EXPECT_GT(gold, 3) << "the amount's digits";
    EXPECT_GT(plate, 10) << "the amount's plate";
    EXPECT_GT(topBarBrightest(picture), 200) << "nothing covers the top bar";
}

TEST_F(WindowSession, TheBonusWheelOpensWithItsHintOverACoveredTopBar) {
    const Ended e = play({"3.5:spinBtn", 7, 176, kNoAds, ""});
    ASSERT_EQ(e.status, 0) << e.log;
    ASSERT_TRUE(e.dump.is_object()) << e.log;
    EXPECT_EQ(e.log.find("was not played"), std::string::npos) << e.log;
    EXPECT_TRUE(contains(e.dump["shown"], "spinWheelGame"));
    EXPECT_EQ(e.dump["texts"].value("spinWheelHint", ""), "Tap SPIN to turn the wheel");
    EXPECT_TRUE(contains(e.dump["interactable"], "spinWheelBtn"));
    const Shot picture(shot());
    ASSERT_NE(picture.surface, nullptr);
    EXPECT_LT(topBarBrightest(picture), 150) << "the wheel's shade covers the top bar and its sound switch";
}

// The wheel turned and its prize counted, then the house banner pressed: the lobby, where
// the hourly bonus is collected. The same play headless (its lobby button for the banner)
// leaves the same balance.
TEST_F(WindowSession, TheWheelsPrizeThenTheHouseBannerToTheLobbyAndItsHourlyBonus) {
    const Ended e =
        play({"3.5:spinBtn,6:spinWheelBtn,12:removeSpinPop,15:houseBanner,17:collectBonus", 20, 176, kQuickAds, ""});
    ASSERT_EQ(e.status, 0) << e.log;
    ASSERT_TRUE(e.dump.is_object()) << e.log;
    EXPECT_EQ(e.log.find("was not played"), std::string::npos) << e.log;
    EXPECT_EQ(e.dump["scene"], "lobby");
    // 50,000 - 3 + the wheel's 4,000 + the hourly 5,000.
    EXPECT_EQ(e.dump["store"].value("balanceDouble", ""), "58997");
    EXPECT_TRUE(e.dump["store"].contains("bonusOldTime"));
    EXPECT_TRUE(contains(e.dump["shown"], "collectBefore")) << "the panel waits for the next hour";
    const Json reference = headlessStore(
        // The prize's popup comes 7 s after the wheel's press (4 s turn, 2 s rest, 1 s slide).
        "scene splash\nadvance 3.5\ntap spinBtn\nadvance 2.5\ntap spinWheelBtn\nadvance 7.5\ntap removeSpinPop\n"
        "advance 1.5\ntap openLobby\nadvance 1\ntap collectBonus\nadvance 3\n",
        176);
    EXPECT_EQ(e.dump["store"].value("balanceDouble", ""), reference.value("balanceDouble", "?"));
}

// A level-up on the first spin (the counter one short of it, the balance once past ten
// million): its video watched for the higher bet, which also collects the level's reward.
TEST_F(WindowSession, TheLevelUpPopupItsVideoAndItsReward) {
    // The first video loads 3 s after the machine opens, after the spin's end, so the video
    // offer stays closed under the popup.
    const Ended e = play({"3.5:spinBtn,7:watchVideoForMaxBet,9:houseVideoClose", 11, 7,
                          R"({"houseAdFillSeconds": 3, "houseAdFailureRate": 0, "houseVideoSeconds": 1})",
                          "store int diamond 21\nstore text balanceDouble 50000\nstore text 10Million true\n"});
    ASSERT_EQ(e.status, 0) << e.log;
    ASSERT_TRUE(e.dump.is_object()) << e.log;
    EXPECT_EQ(e.log.find("was not played"), std::string::npos) << e.log;
    const Json& store = e.dump["store"];
    EXPECT_EQ(store.value("levelNumber", 0), 2);
    EXPECT_EQ(store.value("balanceDouble", ""), "50197") << "the first spin's 0 and the level's 2 x 100";
    // Past ten million a level-up raises the top bet by 3,000 and its video by 7,000 more.
    EXPECT_EQ(store.value("maxBetVal", ""), "3,10,50,100,250,500,1000,10000,25000,50000,75000,100000,103000,110000");
    EXPECT_FALSE(contains(e.dump["shown"], "levelUpPop"));
}

// Off the flagship: a lobby lock answers a touch with the level to reach, and a machine that
// never levels up keeps its full bar inside its frame, says where to level up and, with the
// balance below the bet, where more credits come from.
TEST_F(WindowSession, ALockedTileAnswersATouch) {
    const Ended e = play({"4:openLobby,6.5:nextBtn,8:machine5Lock", 8.6, 7, kNoAds, "store int levelNumber 3\n"});
    ASSERT_EQ(e.status, 0) << e.log;
    ASSERT_TRUE(e.dump.is_object()) << e.log;
    EXPECT_EQ(e.log.find("was not played"), std::string::npos) << e.log;
    EXPECT_EQ(e.dump["scene"], "lobby");
    EXPECT_TRUE(contains(e.dump["shown"], "machine5LockMessage"));
    EXPECT_EQ(e.dump["texts"].value("machine5LockMessage", ""), "Reach level 4");
    EXPECT_FALSE(contains(e.dump["interactable"], "machine5"));
}

// A tile pressed, the pointer dragged off it into the gap between the tiles and let go:
// nothing opens, neither the machine nor the interstitial on its way (ads ready to show).
TEST_F(WindowSession, ATilePressedAndDraggedOffOpensNothing) {
    const Ended e = play({"4:openLobby,6.5:machine1+230+0", 9.5, 7, kQuickAds, "store int levelNumber 3\n"});
    ASSERT_EQ(e.status, 0) << e.log;
    ASSERT_TRUE(e.dump.is_object()) << e.log;
    EXPECT_EQ(e.log.find("was not played"), std::string::npos) << e.log;
    EXPECT_EQ(e.dump["scene"], "lobby");
    EXPECT_FALSE(contains(e.dump["shown"], "loadingPage"));
    EXPECT_FALSE(contains(e.dump["shown"], "houseInterstitial"));
    EXPECT_TRUE(contains(e.dump["interactable"], "machine1")) << "the tile is still there to press";
}

TEST_F(WindowSession, AMachineThatNeverLevelsUpShowsAFullBarAndWhereCreditsComeFrom) {
    const Ended e = play({"4:openLobby,6.5:machine1", 9.5, 7, kNoAds,
                          "store int diamond 40\nstore int levelNumber 3\nstore text balanceDouble 2\n"});
    ASSERT_EQ(e.status, 0) << e.log;
    ASSERT_TRUE(e.dump.is_object()) << e.log;
    EXPECT_EQ(e.log.find("was not played"), std::string::npos) << e.log;
    EXPECT_EQ(e.dump["scene"], "machine1");
    EXPECT_EQ(e.dump["texts"].value("levelCaption", ""), "LEVEL UP IN ROYAL");
    EXPECT_TRUE(contains(e.dump["shown"], "lowCreditHint"));
    EXPECT_EQ(e.dump["store"].value("balanceDouble", ""), "2");
    const Shot picture(shot());
    ASSERT_NE(picture.surface, nullptr);
    // The bar's green-to-cyan fill stops at its frame: the paytable button beside it shows.
    const auto pays = picture.at(148, 880);
    EXPECT_FALSE(pays.g > 180 && pays.r < 120) << "the level bar's fill covers the paytable button";
}

// The settings menu's shade covers the top bar's sound switch; the menu's own switch turns
// the sound off.
TEST_F(WindowSession, TheSettingsMenuCoversTheTopBarAndSwitchesTheSoundOff) {
    const Ended e = play({"4:openMenu,5:toggleSound", 6.5, 7, kNoAds, ""});
    ASSERT_EQ(e.status, 0) << e.log;
    ASSERT_TRUE(e.dump.is_object()) << e.log;
    EXPECT_EQ(e.log.find("was not played"), std::string::npos) << e.log;
    EXPECT_EQ(e.dump["store"].value("soundStatus", ""), "off");
    EXPECT_TRUE(contains(e.dump["shown"], "menu"));
    EXPECT_TRUE(contains(e.dump["shown"], "soundOff")) << "the menu shows the new state";
    const Shot picture(shot());
    ASSERT_NE(picture.surface, nullptr);
    EXPECT_LT(topBarBrightest(picture), 150) << "the menu's shade covers the top bar and its sound switch";
}

// The video offer opened before its video has loaded: its reward buttons wait and a line
// says the video is on its way.
TEST_F(WindowSession, TheVideoOfferWaitsForItsVideo) {
    const Ended e = play({"3.8:watchBtn", 5, 7, R"({"houseAdFillSeconds": 60, "houseAdFailureRate": 0})", ""});
    ASSERT_EQ(e.status, 0) << e.log;
    ASSERT_TRUE(e.dump.is_object()) << e.log;
    EXPECT_EQ(e.log.find("was not played"), std::string::npos) << e.log;
    EXPECT_TRUE(contains(e.dump["shown"], "oneTimePop"));
    EXPECT_FALSE(contains(e.dump["interactable"], "multi"));
    EXPECT_FALSE(contains(e.dump["interactable"], "freeSpin"));
    EXPECT_NE(e.dump["texts"].value("oneTimePopStatus", "").find("on its way"), std::string::npos)
        << e.dump["texts"].dump();
}

// The place kept in window.txt: used while it is on the screen; a place on a monitor that
// has gone, or a file that does not read, opens the window fitted to the screen (the
// latter saying why).
TEST_F(WindowSession, OpensWhereThePlayerLeftItWhileThatPlaceIsOnScreen) {
    struct Case {
        const char* kept;
        int w, h;            ///< the window's size (0: fitted to the screen)
        const char* said;    ///< on standard error
    };
    // 300 x 533 is below the smallest playable window: grown to 360 x 640.
    for (const Case& c : {Case{"100 20 380 676\n", 380, 676, ""}, Case{"100 20 300 533\n", 360, 640, ""},
                          Case{"5000 20 300 533\n", 0, 0, ""},
                          Case{"100 20 wide 533\n", 0, 0, "window.txt ignored: expected four whole numbers"}}) {
        SCOPED_TRACE(c.kept);
        fs::create_directories(dir / "config" / "brightvault");
        std::ofstream(dir / "config" / "brightvault" / "window.txt") << c.kept;
        const Ended e = play({"1:noSuchButton", 1.5, 1, "", ""});
        ASSERT_EQ(e.status, 0) << e.log;
        EXPECT_NE(e.log.find(c.said), std::string::npos) << e.log;
        const Shot picture(shot());
        ASSERT_NE(picture.surface, nullptr);
        if (c.w != 0) {
            EXPECT_EQ(picture.surface->w, c.w);
            EXPECT_EQ(picture.surface->h, c.h);
        } else {
            EXPECT_GE(picture.surface->h, 768 - 60);
            EXPECT_NEAR(picture.surface->w * 16.0 / picture.surface->h, 9.0, 0.05);
        }
        // Not moved nor resized by the player: the kept file stays as it was.
        EXPECT_EQ(readAll(dir / "config" / "brightvault" / "window.txt"), c.kept);
    }
}

}  // namespace
}  // namespace bv
