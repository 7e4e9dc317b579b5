/*
 * Drives the advertising controller through whole video, interstitial and banner sequences and
 * checks what the player sees, what is granted and which calls reach the network. A test makes an
 * ad ready with ads.fill, then reports its outcome with ads.reward and ads.close; the video events
 * take effect when a frame runs. ads.takeCalls returns the calls since it was last asked, so its
 * position in a test matters. The reward depends on oneTimePopReason, set by the button pressed or
 * by videoForMaxBet.
 */
#include "services/ad_manager.h"

#include <gtest/gtest.h>

#include "ad_scene.h"
#include "services/config.h"

namespace bv::test {
namespace {

using Calls = std::vector<std::string>;

TEST_F(AdSceneTest, StartsTheNetworkAndLoadsAVideo) {
    // SetUp took the start-up calls; a fresh scene makes them again.
    world.unloadScene();
    // Only the advertising part is built this time; the scripted network provided in SetUp is
    // still in the world.
    nlohmann::json scene = {{"objects", {assetJson("parts/ad_manager.json")}}};
    buildSceneFromText(world, components, scene.dump());
    frames(1);
    EXPECT_EQ(ads.takeCalls(), (Calls{"initialize", "loadVideo"}));
    EXPECT_EQ(ads.appId(), config().adAppId);
    EXPECT_TRUE(ad().bannerDealt);
    // A load has been requested, but the flag waits for the fill and for the frame that handles
    // it.
    EXPECT_FALSE(ad().videoIsReady);
    ads.fill(AdKind::Video);
    frames(1);
    EXPECT_TRUE(ad().videoIsReady);
}

TEST_F(AdSceneTest, MultiRewardCountsTenMinutesDownAndEnablesTheVideoButtonAtTheEnd) {
    watchFromOffer("multi");
    EXPECT_EQ(ad().oneTimePopReason, "multi");
    EXPECT_TRUE(shown("timerObj"));
    EXPECT_EQ(text("timeLeftText"), "10:00");
    EXPECT_EQ(text("multiValText"), "2x");
    EXPECT_FALSE(shown("oneTimePop"));
    EXPECT_FALSE(interactable("watchBtn"));
    EXPECT_DOUBLE_EQ(rewards().doubleWinsSecondsLeft(), 600);
    EXPECT_EQ(ads.takeCalls(), (Calls{"showVideo", "loadVideo"}));  // a new video after the reward

    world.advance(1.0);
    EXPECT_EQ(text("timeLeftText"), "09:59");
    EXPECT_DOUBLE_EQ(rewards().doubleWinsSecondsLeft(), 599);
    // 600 - 1 - 598 leaves one second. The panel must still be up and the button still off here,
    // so that the end of the period is what switches both.
    world.advance(598.0);
    EXPECT_EQ(text("timeLeftText"), "00:01");
    EXPECT_TRUE(shown("timerObj"));
    EXPECT_FALSE(interactable("watchBtn"));
    world.advance(1.0);
    EXPECT_EQ(text("timeLeftText"), "00:00");
    EXPECT_FALSE(shown("timerObj"));
    EXPECT_TRUE(interactable("watchBtn"));
    // Compared with at most zero, not equality, so a countdown that steps slightly past its end
    // also passes.
    EXPECT_LE(rewards().doubleWinsSecondsLeft(), 0);
}

TEST_F(AdSceneTest, ASecondMultiRewardRestartsThePeriodInsteadOfCountingTwiceAsFast) {
    watchFromOffer("multi");
    world.advance(300.0);
    EXPECT_EQ(text("timeLeftText"), "05:00");
    watchFromOffer("multi");
    EXPECT_EQ(text("timeLeftText"), "10:00");
    // Were the first countdown still running beside the second, ten seconds would take off twenty
    // and show 09:40.
    world.advance(10.0);
    EXPECT_EQ(text("timeLeftText"), "09:50");
}

TEST_F(AdSceneTest, FreeSpinRewardGivesFifteenSpins) {
    watchFromOffer("freeSpin");
    EXPECT_EQ(ad().oneTimePopReason, "freeSpin");
    EXPECT_EQ(rewards().freeSpinsLeft(), 15);
    EXPECT_TRUE(shown("timerObj"));
    EXPECT_EQ(text("timeLeftText"), "15 Spin");
    EXPECT_FALSE(shown("oneTimePop"));
    // The multiplier label belongs to the double wins period, so free spins leave it empty.
    EXPECT_EQ(text("multiValText"), "");
}

TEST_F(AdSceneTest, FreeSpinsAreSpentOneAtATimeAndNoneLeftSpendsNothing) {
    rewards().grantFreeSpins(2);
    // The return value is the number left after the spend: 2 gives 1, then 0. A spend with none
    // left also returns 0, so the result alone does not tell whether a spin was taken.
    EXPECT_EQ(rewards().takeFreeSpin(), 1);
    EXPECT_EQ(text("timeLeftText"), "1 Spin");
    EXPECT_TRUE(shown("timerObj"));
    EXPECT_EQ(rewards().takeFreeSpin(), 0);
    EXPECT_EQ(text("timeLeftText"), "0 Spin");
    EXPECT_FALSE(shown("timerObj")) << "the last one hides the panel";
    // Another period may show the panel meanwhile: a spend with none left leaves it alone.
    rewards().startDoubleWins(60);
    // Writing the count regardless would replace "01:00" with "0 Spin" and hide a panel the double
    // wins period is using.
    EXPECT_EQ(rewards().takeFreeSpin(), 0);
    EXPECT_EQ(text("timeLeftText"), "01:00");
    EXPECT_TRUE(shown("timerObj"));
}

TEST_F(AdSceneTest, VideoClosedEarlyGivesNothingAndItsClosedFlagWaitsForTheNextReward) {
    watchFromOffer("multi", /*reward=*/false);
    EXPECT_FALSE(shown("timerObj"));
    // The offer stays open after an unrewarded video, which is what lets the same button be tapped
    // again below.
    EXPECT_TRUE(shown("oneTimePop"));
    // No new video until a reward is applied or another show is attempted.
    EXPECT_EQ(ads.takeCalls(), (Calls{"showVideo"}));

    // The next show finds no video and loads one; once it is there, its reward alone pays,
    // because the first video's closed flag is still set.
    tap("multi");
    EXPECT_EQ(ads.takeCalls(), (Calls{"loadVideo"}));
    ads.fill(AdKind::Video);
    frames(1);
    tap("multi");
    // No close follows, unlike in the usual sequence: the flag left by the first video stands in
    // for it.
    ads.reward();
    frames(1);
    EXPECT_TRUE(shown("timerObj"));
    EXPECT_EQ(text("timeLeftText"), "10:00");
    EXPECT_EQ(ads.onScreen(), AdKind::Video);  // still on screen: the reward did not wait for it
}

TEST_F(AdSceneTest, RewardedButNotClosedWaits) {
    // The offer is opened by hand because watchFromOffer would deliver the reward and the close in
    // the same frame, and the gap between them is the point here.
    object("oneTimePop").setActive(true);
    ads.fill(AdKind::Video);
    frames(1);
    tap("freeSpin");
    ads.reward();
    // Several frames pass to show that the reward is held, not merely late, until the video
    // closes.
    frames(5);
    EXPECT_EQ(rewards().freeSpinsLeft(), 0);
    ads.close();
    frames(1);
    EXPECT_EQ(rewards().freeSpinsLeft(), 15);
}

// The stored bet ladder as comma-separated text, before and after one max bet reward.
struct MaxBetCase {
    const char* ladder;
    const char* after;
};

class MaxBetReward : public AdSceneTest, public ::testing::WithParamInterface<MaxBetCase> {};

// The new entry is the last one plus 7000, added at the end: 8000 gives 15000. The raised value is
// looked for in the whole ladder first, so "15000,8000" does not gain a second 15000.
TEST_P(MaxBetReward, AddsTheLastBetPlusSevenThousand) {
    world.store().setString("maxBetVal", GetParam().ladder);
    ads.fill(AdKind::Video);
    frames(1);
    // Sets the reason and shows the video in one call, without going through the offer's buttons.
    ad().videoForMaxBet();
    ads.reward();
    ads.close();
    frames(1);
    EXPECT_EQ(world.store().getString("maxBetVal"), GetParam().after);
    EXPECT_EQ(ads.takeCalls(), (Calls{"showVideo", "loadVideo"}));
}

// 2147480000 + 7000 would be 2147487000, above the 32-bit maximum, so the entry becomes
// 2147483647. When the last bet is already that maximum, the capped result is a duplicate and
// nothing is added.
INSTANTIATE_TEST_SUITE_P(Ladders, MaxBetReward,
                         ::testing::Values(MaxBetCase{"3,10,8000", "3,10,8000,15000"},
                                           // already present further up: left alone
                                           MaxBetCase{"15000,8000", "15000,8000"},
                                           // pieces that are no numbers are dropped on the way
                                           MaxBetCase{"3,x,100", "3,100,7100"},
                                           // nothing to raise
                                           MaxBetCase{"", ""},
                                           // the top stops at the largest bet an entry holds
                                           MaxBetCase{"2147480000", "2147480000,2147483647"},
                                           MaxBetCase{"5,2147483647", "5,2147483647"}));

TEST_F(AdSceneTest, ReasonComesFromTheButtonNameAndTheOfferIsItsParent) {
    ad().oneTimePopReason = "maxBet";
    GameObject& other = object("thankBtn");
    // A button with any other name must not clear the reason already chosen.
    ad().videoPop(other);
    EXPECT_EQ(ad().oneTimePopReason, "maxBet");
    ad().videoPop(object("freeSpin"));
    EXPECT_EQ(ad().oneTimePopReason, "freeSpin");
    ad().videoPop(object("multi"));
    EXPECT_EQ(ad().oneTimePopReason, "multi");
    EXPECT_EQ(ad().oneTimePop.get(), &object("oneTimePop"));
}

TEST_F(AdSceneTest, AnyOtherReasonShowsThePanelAndChangesNothing) {
    ad().oneTimePopReason = "";
    ads.fill(AdKind::Video);
    frames(1);
    // With an empty reason the video still runs to its end: the panel appears, but no spins are
    // granted and no timer text is written.
    ad().showVideo();
    ads.reward();
    ads.close();
    frames(1);
    EXPECT_TRUE(shown("timerObj"));
    EXPECT_EQ(rewards().freeSpinsLeft(), 0);
    EXPECT_EQ(text("timeLeftText"), "");
}

TEST_F(AdSceneTest, ShowingAVideoThatIsNotThereLoadsOneAndKeepsTheButton) {
    ad().showVideo();
    EXPECT_EQ(ads.takeCalls(), (Calls{"loadVideo"}));
    // The button stays usable, so the player can try again once the requested video has arrived.
    EXPECT_TRUE(interactable("watchBtn"));
    EXPECT_EQ(ads.onScreen(), std::nullopt);
}

TEST_F(AdSceneTest, AFailedVideoOnlyLogs) {
    ads.fail(AdKind::Video);
    frames(1);
    EXPECT_TRUE(has(logLines(), "ad failed to load"));
    EXPECT_FALSE(ad().videoIsReady);
}

TEST_F(AdSceneTest, InterstitialShowsOnlyWhenLoadedAndOtherwiseStartsLoading) {
    ad().showInter();
    EXPECT_EQ(ads.takeCalls(), (Calls{"createInterstitial", "loadInterstitial"}));
    // An interstitial that is still loading counts as not ready, so each further attempt throws
    // the pending one away and starts over.
    ad().showInter();  // still loading: another load replaces it
    EXPECT_EQ(ads.takeCalls(), (Calls{"destroyInterstitial", "createInterstitial", "loadInterstitial"}));
    ads.fill(AdKind::Interstitial);
    // No frame runs after the fill, so showInter has to see the loaded state without waiting for
    // an event to be handled.
    ad().showInter();
    EXPECT_EQ(ads.takeCalls(), (Calls{"showInterstitial"}));
    EXPECT_EQ(ads.onScreen(), AdKind::Interstitial);
}

TEST_F(AdSceneTest, BannerCallsWithoutABannerDoNothing) {
    ad().destroyBanner();
    ad().hideBanner();
    ad().unHideBanner();
    EXPECT_TRUE(ads.takeCalls().empty());
    ad().RequestBanner();
    EXPECT_EQ(ads.takeCalls(), (Calls{"createBanner", "loadBanner"}));
    ad().RequestBanner();  // replaces the banner rather than stacking a second one
    EXPECT_EQ(ads.takeCalls(), (Calls{"destroyBanner", "createBanner", "loadBanner"}));
    ad().hideBanner();
    ad().unHideBanner();
    ad().destroyBanner();
    // The second destroy reaches no network call, which shows that the controller forgets the
    // banner once it is destroyed.
    ad().destroyBanner();
    EXPECT_EQ(ads.takeCalls(), (Calls{"hideBanner", "showBanner", "destroyBanner"}));
}

TEST_F(AdSceneTest, WithoutANetworkEveryCallIsHarmless) {
    // Providing null withdraws the service while the scene is running, so both the direct calls
    // and the per-frame work must cope with its absence.
    world.provide<AdNetwork>(nullptr);
    ad().RequestBanner();
    ad().showInter();
    ad().videoForMaxBet();
    frames(2);
    // The reason is recorded even though no video can be shown.
    EXPECT_EQ(ad().oneTimePopReason, "maxBet");
    EXPECT_TRUE(interactable("watchBtn"));
}

TEST_F(AdSceneTest, ClosingTheOfferKeepsItClosedForTheScene) {
    object("oneTimePop").setActive(true);
    tap("closeOneTimeVideoPop");
    EXPECT_FALSE(shown("oneTimePop"));
    EXPECT_FALSE(ad().showOneTimePop);
}

TEST_F(AdSceneTest, OfferGrowsItsPartsInTurn) {
    object("oneTimePop").setActive(true);
    for (const char* n : {"bg", "multi", "freeSpin", "thankBtn"})
        EXPECT_FLOAT_EQ(object(n).transform().localScale.x, 0) << n;
    // At 0.35 s the background is done and "multi" is still growing or just finished, while
    // "freeSpin" has not begun. At 1.05 s in total the whole sequence is over.
    world.advance(0.35);
    EXPECT_NEAR(object("bg").transform().localScale.x, 1, 1e-4);
    EXPECT_GT(object("multi").transform().localScale.x, 0);
    EXPECT_FLOAT_EQ(object("freeSpin").transform().localScale.x, 0);  // starts at 0.5 s
    world.advance(0.7);
    for (const char* n : {"bg", "multi", "freeSpin", "thankBtn"})
        EXPECT_NEAR(object(n).transform().localScale.x, 1, 1e-4) << n;
}

}  // namespace
}  // namespace bv::test
