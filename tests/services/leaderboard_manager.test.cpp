/*
 * Checks how a balance becomes a leaderboard score and how the leaderboard button, the game
 * services and the interstitial work together. The first press signs in; a press while signed in
 * reports the stored balance, opens the board and requests an interstitial. Regaining focus with
 * the board marked open then tries to show that ad and clears the mark. The fixture adds the
 * controller and scripted game services to the advertising scene, so both the service calls and
 * the ad calls can be observed.
 */
#include "services/leaderboard_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ad_scene.h"
#include "services/config.h"
#include "scripted_services/scripted_game_services.h"

namespace bv::test {
namespace {

using Calls = std::vector<std::string>;
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Adding 0.5 and rounding down would turn 0.49999999999999994 into 1, because the sum itself
// rounds up to 1.0. Near the top, doubles are 1024 apart: 2^63 - 1024 still fits, and the next
// one, 2^63, must be clamped before the conversion, which is undefined for values out of range.
TEST(LeaderboardScore, RoundsHalvesToEvenAndClampsToTheSixtyFourBitRange) {
    const std::pair<double, std::int64_t> cases[] = {
        {1234567, 1234567},
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {0.49999999999999994, 0},
        {9007199254740993.0, 9007199254740992},  // as the double holds it
        {9223372036854775808.0, kMax},            // 2^63: the first value past the top
        {9223372036854774784.0, 9223372036854774784},  // the largest double below it
        {1e300, kMax},
        {-9223372036854775808.0, kMin},
        {-1e300, kMin},
        {std::numeric_limits<double>::infinity(), kMax},
        {-std::numeric_limits<double>::infinity(), kMin},
        {std::nan(""), 0},
    };
    for (auto [balance, score] : cases) EXPECT_EQ(leaderboardScore(balance), score) << balance;
}

/// The leaderboard controller beside the advertising part, on scripted services.
class LeaderboardTest : public AdSceneTest {
protected:
    void SetUp() override {
        // The base scene comes first, since the controller works with its advertising part; this
        // second scene is added beside it.
        AdSceneTest::SetUp();
        components.add<LeaderboardManager>("leaderboardManager");
        world.provide<GameServices>(&games);
        nlohmann::json scene = {{"objects", {{{"name", "machine2"}, {"children", {assetJson("parts/leaderboard_manager.json")}}}}}};
        buildSceneFromText(world, components, scene.dump());
        frames(1);
        // Building the second scene and running its frame may leave calls and log lines, so both
        // are drained once more.
        ads.takeCalls();
        logLines();
        world.store().setString("balanceDouble", "1234567");
    }
    LeaderboardManager& board() { return *world.find("leaderboardManager")->component<LeaderboardManager>(); }
    // Calls the handler directly instead of clicking a button, then runs a frame.
    void press() {
        board().showLeaderBoard();
        frames(1);
    }
    void focus(bool gained) {
        world.input().push({gained ? InputEvent::Kind::FocusGained : InputEvent::Kind::FocusLost, {}});
        frames(1);
    }

    ScriptedGameServices games;
};

TEST_F(LeaderboardTest, FirstPressSignsInOnlyAndTheSecondSendsTheScoreAndOpensTheBoard) {
    press();
    EXPECT_EQ(games.signInAttempts(), 1);
    EXPECT_EQ(games.activations(), 1);
    EXPECT_TRUE(games.reports().empty());
    EXPECT_TRUE(games.boardsShown().empty());
    // Signing in alone must not mark the board as open, or the next focus change would bring up an
    // ad.
    EXPECT_FALSE(board().leaderboardOpened());
    EXPECT_EQ(logLines(), (Calls{"(Quorvane) Signed in!"}));
    EXPECT_TRUE(ads.takeCalls().empty());

    press();
    ASSERT_EQ(games.reports().size(), 1u);
    EXPECT_EQ(games.reports()[0].score, 1234567);
    EXPECT_EQ(games.reports()[0].leaderboardId, config().leaderboardId);
    EXPECT_EQ(games.boardsShown(), (Calls{config().leaderboardId}));
    EXPECT_TRUE(board().leaderboardOpened());
    EXPECT_EQ(logLines(), (Calls{"(Quorvane) Leaderboard update success: True"}));
    // The ad is requested when the board opens, so it can load while the player is looking at the
    // board.
    EXPECT_EQ(ads.takeCalls(), (Calls{"createInterstitial", "loadInterstitial"}));
    EXPECT_EQ(games.signInAttempts(), 1);
}

TEST_F(LeaderboardTest, FailuresAreOnlyLogged) {
    games.setSignInSucceeds(false);
    press();
    EXPECT_EQ(logLines(), (Calls{"(Quorvane) Sign-in failed..."}));
    press();  // still signed out: tries again
    EXPECT_EQ(games.signInAttempts(), 2);
    EXPECT_TRUE(games.boardsShown().empty());
    logLines();

    games.setSignInSucceeds(true);
    games.setReportSucceeds(false);
    // The first of these presses only signs in; the second sends the report that fails. Both lines
    // are read together because the log is not drained in between.
    press();
    press();
    EXPECT_EQ(logLines(), (Calls{"(Quorvane) Signed in!", "(Quorvane) Leaderboard update success: False"}));
    EXPECT_EQ(games.boardsShown().size(), 1u);  // a failed report does not keep the board shut
}

TEST_F(LeaderboardTest, ReturningFromTheBoardShowsTheInterstitialOnce) {
    press();
    press();
    ads.fill(AdKind::Interstitial);
    ads.takeCalls();
    // Losing focus is the board covering the game, so it must not trigger the ad; only the return
    // does.
    focus(false);
    EXPECT_TRUE(ads.takeCalls().empty());
    focus(true);
    EXPECT_EQ(ads.takeCalls(), (Calls{"showInterstitial"}));
    EXPECT_FALSE(board().leaderboardOpened());
    ads.close();
    // The ad was closed and focus returns again, but the open mark was cleared by the first
    // return, so nothing is shown or loaded.
    focus(true);
    EXPECT_TRUE(ads.takeCalls().empty());
}

TEST_F(LeaderboardTest, ReturningWhenNoInterstitialIsReadyStartsLoadingOne) {
    press();
    press();
    ads.takeCalls();
    focus(true);
    // Opening the board had already requested an interstitial. It is still loading on return, so
    // it is replaced, as showInter does whenever none is ready.
    EXPECT_EQ(ads.takeCalls(), (Calls{"destroyInterstitial", "createInterstitial", "loadInterstitial"}));
}

TEST_F(LeaderboardTest, FocusWithoutAnOpenBoardShowsNothing) {
    ads.fill();
    focus(false);
    focus(true);
    EXPECT_TRUE(ads.takeCalls().empty());
    // Being signed in is not enough: the focus change below must still be ignored.
    press();  // signs in only: the board is not open
    focus(true);
    EXPECT_TRUE(ads.takeCalls().empty());
}

TEST_F(LeaderboardTest, TheStoredBalanceIsReportedRoundedHalfToEvenAndClamped) {
    press();  // signs in
    const std::pair<const char*, std::int64_t> cases[] = {
        {"1234566.5", 1234566}, {"1234567.5", 1234568}, {"-3.5", -4}, {"1e30", kMax}, {"-1e30", kMin},
        {"not a number", 0},  // read as 0, as every reader of the balance does
    };
    for (auto [stored, score] : cases) {
        world.store().setString("balanceDouble", stored);
        // Called without a frame afterwards, so the report has to reach the service during the
        // call. The sign-in above is needed first.
        board().submitScore();
        ASSERT_FALSE(games.reports().empty());
        // Halves go to the even neighbour: 1234566.5 gives 1234566, 1234567.5 gives 1234568 and
        // -3.5 gives -4.
        EXPECT_EQ(games.reports().back().score, score) << stored;
    }
}

}  // namespace
}  // namespace bv::test
