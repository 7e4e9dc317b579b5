// The ad network of a recorded window session: the game sees an ad's events, and its loaded
// state, only once they are let through, and each becomes the driver line a replay runs.
#include "session/held_ad_network.h"

#include <gtest/gtest.h>

#include "scripted_services/scripted_ad_network.h"

namespace bv::test {
namespace {

class HeldAdNetworkTest : public ::testing::Test {
protected:
    HeldAdNetworkTest() {
        auto network = std::make_unique<ScriptedAdNetwork>();
        inner = network.get();
        held = std::make_unique<HeldAdNetwork>(std::move(network));
    }
    ScriptedAdNetwork* inner = nullptr;
    std::unique_ptr<HeldAdNetwork> held;
};

TEST_F(HeldAdNetworkTest, ALoadReadsAsLoadedOnlyOnceItsEventIsLetThrough) {
    const AdHandle interstitial = held->createInterstitial("unit");
    held->loadInterstitial(interstitial);
    held->loadVideo("video");
    inner->fill();
    EXPECT_FALSE(held->isInterstitialLoaded(interstitial));
    EXPECT_FALSE(held->isVideoLoaded());
    EXPECT_TRUE(held->takeEvents().empty());

    const auto reported = held->takeReported();
    ASSERT_EQ(reported.size(), 2u);
    held->letThrough(reported[0]);
    EXPECT_TRUE(held->isInterstitialLoaded(interstitial));
    EXPECT_FALSE(held->isVideoLoaded());
    held->letThrough(reported[1]);
    EXPECT_TRUE(held->isVideoLoaded());
    EXPECT_EQ(held->takeEvents().size(), 2u);

    // Shown, the load is used up; a new load waits for its own event again.
    held->showInterstitial(interstitial);
    EXPECT_FALSE(held->isInterstitialLoaded(interstitial));
    held->loadVideo("video");
    inner->fill(AdKind::Video);
    EXPECT_FALSE(held->isVideoLoaded());
}

TEST(AdLines, EachEventBecomesTheLineThatGivesItOnReplay) {
    using T = AdEvent::Type;
    const std::vector<AdEvent> events = {
        {AdKind::Banner, T::Loaded, 1, "", ""},
        {AdKind::Video, T::FailedToLoad, 0, "no fill", ""},
        {AdKind::Interstitial, T::Loaded, 2, "", ""},
        {AdKind::Video, T::Rewarded, 0, "", ""},
        {AdKind::Video, T::Closed, 0, "", ""},
        // A click on the interstitial closes it: the replay's click gives both events.
        {AdKind::Interstitial, T::Clicked, 2, "", "lobby"},
        {AdKind::Interstitial, T::Closed, 2, "", ""},
        // A banner click closes nothing: a later closing is a line of its own.
        {AdKind::Banner, T::Clicked, 1, "", "lobby/hourlyBonus"},
        {AdKind::Interstitial, T::Closed, 3, "", ""},
    };
    std::vector<std::pair<std::string, std::size_t>> got;
    for (const auto& line : adLines(events)) got.emplace_back(line.text, line.events.size());
    const std::vector<std::pair<std::string, std::size_t>> want = {
        {"ad fill banner", 1}, {"ad fail video", 1}, {"ad fill interstitial", 1}, {"ad reward", 1},
        {"ad close", 1},       {"ad click", 2},      {"ad click", 1},             {"ad close", 1}};
    EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace bv::test
