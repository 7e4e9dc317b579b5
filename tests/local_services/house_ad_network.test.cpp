/*
 * Drives the house ad network inside a world, frame by frame, and checks both the events it
 * reports and the objects it puts in the scene. A test builds a network with make(), asks it to
 * load and show ads, and lets time pass with run(), which also drains the network's events into a
 * list that lasts for the whole test. Presses go through the world's input queue and need a frame
 * to take effect. The usual order is load, wait out the fill delay, show, close; some tests break
 * it with a second show, a scene change or a network destroyed while its picture is up.
 */
#include "local_services/house_ad_network.h"

#include <gtest/gtest.h>

#include <utility>

#include "runtime/hit_test.h"
#include "runtime/scene_loader.h"
#include "support/world_fixture.h"

namespace bv::test {
namespace {

using Type = AdEvent::Type;

class HouseAdTest : public WorldTest {
protected:
    void SetUp() override {
        registerSceneFiles(world, components, BV_ASSET_DIR);
        // A scene with a single object of its own, so the ad objects looked up by name are the
        // network's doing.
        world.registerScene("empty", [](World& w) { w.createRoot("sceneObject"); });
        world.loadSceneNow("empty");
    }
    // The failure rate comes first here but second in HouseAdSettings, so make(1) means that loads
    // fail, not that they take one second. A second call replaces the network and leaves the
    // collected events as they are.
    void make(double failureRate = 0, double fillSeconds = 2, double videoSeconds = 15) {
        network = std::make_unique<HouseAdNetwork>(world, HouseAdSettings{fillSeconds, failureRate, videoSeconds, 7});
    }
    /// Frames of real time; the network is refreshed by its root (when there is one) and here.
    void run(double seconds) {
        world.advance(seconds);
        for (auto& e : network->takeEvents()) events.push_back(e);
    }
    GameObject* find(const char* name) { return world.find(name); }
    // Press and release are queued together and handled within one frame, whose events run() then
    // collects. The ASSERT leaves this helper but not the calling test, which goes on after a
    // missing object.
    void click(const char* name) {
        GameObject* b = find(name);
        ASSERT_NE(b, nullptr) << name;
        world.input().push({InputEvent::Kind::Press, b->handle()});
        world.input().push({InputEvent::Kind::Release, b->handle()});
        run(1.0 / 60.0);
    }
    // Filters by ad kind and keeps the order of arrival, so a test can compare one kind's whole
    // history while other kinds report too.
    std::vector<Type> types(AdKind kind) const {
        std::vector<Type> out;
        for (auto& e : events)
            if (e.kind == kind) out.push_back(e.type);
        return out;
    }

    ComponentFactories components;
    // Null until make() is called, and run() dereferences it, so make() has to come first.
    std::unique_ptr<HouseAdNetwork> network;
    // Grows over the whole test, across make() too. Tests that care about a later stretch clear it
    // first.
    std::vector<AdEvent> events;
};

TEST_F(HouseAdTest, LoadsCompleteAfterTheFillDelay) {
    make(0, 2);
    network->loadVideo("unit");
    // 1.9 s is just short of the 2 s fill delay; the next 0.2 s brings the total to 2.1 s and
    // passes it.
    run(1.9);
    EXPECT_FALSE(network->isVideoLoaded());
    EXPECT_TRUE(events.empty());
    run(0.2);
    EXPECT_TRUE(network->isVideoLoaded());
    EXPECT_EQ(types(AdKind::Video), (std::vector<Type>{Type::Loaded}));
}

TEST_F(HouseAdTest, FailureRateDecidesTheOutcomeWithoutTheGamesChance) {
    make(1);
    // The world's random draws are counted before and after: ads that drew from them would shift
    // the outcome of the game's own chance.
    const auto draws = world.random().draws();
    const AdHandle i = network->createInterstitial("unit");
    network->loadInterstitial(i);
    run(3);
    EXPECT_FALSE(network->isInterstitialLoaded(i));
    EXPECT_EQ(types(AdKind::Interstitial), (std::vector<Type>{Type::FailedToLoad}));

    make(0.5);
    int failed = 0;
    for (int k = 0; k < 200; ++k) {
        network->loadVideo("unit");
        // 2.1 s outlasts the default 2 s fill delay, so the outcome of this load is known before
        // the next one starts.
        run(2.1);
        failed += network->isVideoLoaded() ? 0 : 1;
    }
    // At a rate of 0.5, 200 loads should fail about 100 times with a standard deviation near 7, so
    // the bounds of 60 and 140 leave more than five deviations on either side.
    EXPECT_GT(failed, 60);
    EXPECT_LT(failed, 140);
    EXPECT_EQ(world.random().draws(), draws);
}

TEST_F(HouseAdTest, VideoWatchedToTheEndRewardsThenClosesWhenThePlayerCloses) {
    make(0, 0, 15);
    network->loadVideo("unit");
    run(0.1);
    network->showVideo();
    EXPECT_FALSE(network->isVideoLoaded());  // each load shows once
    run(0.1);
    ASSERT_NE(find("houseVideo"), nullptr);
    EXPECT_EQ(find("houseVideo")->parent(), network->root());
    // 0.1 s into a 15 s video 14.9 s remain, and the countdown rounds up to 15.
    EXPECT_EQ(find("houseVideoCountdown")->text()->text, "Reward in 15 s");
    // The progress line moves with the countdown: nearly empty, half way, full at the reward.
    EXPECT_LT(find("houseVideoProgress")->image()->fillAmount, 0.05F);
    // 0.1 + 7.4 = 7.5 s, half of the 15 s. The next 6.6 s lead to 14.1 s, where the 0.9 s left
    // still read as 1 s and no reward has been reported; one more second passes the end.
    run(7.4);
    EXPECT_NEAR(find("houseVideoProgress")->image()->fillAmount, 0.5F, 0.02F);
    run(6.6);
    EXPECT_EQ(find("houseVideoCountdown")->text()->text, "Reward in 1 s");
    EXPECT_EQ(types(AdKind::Video), (std::vector<Type>{Type::Loaded}));
    run(1);
    EXPECT_FLOAT_EQ(find("houseVideoProgress")->image()->fillAmount, 1.0F);
    EXPECT_EQ(types(AdKind::Video), (std::vector<Type>{Type::Loaded, Type::Rewarded}));
    click("houseVideoClose");
    EXPECT_EQ(types(AdKind::Video), (std::vector<Type>{Type::Loaded, Type::Rewarded, Type::Closed}));
    EXPECT_EQ(find("houseVideo"), nullptr);
}

TEST_F(HouseAdTest, VideoClosedEarlyOnlyCloses) {
    make(0, 0, 15);
    network->loadVideo("unit");
    run(0.1);
    network->showVideo();
    run(5);
    click("houseVideoClose");
    // Runs well past the 15 s mark, so a reward timer that survived the early close would show up
    // as an extra event.
    run(20);
    EXPECT_EQ(types(AdKind::Video), (std::vector<Type>{Type::Loaded, Type::Closed}));
}

TEST_F(HouseAdTest, InterstitialCoversTheSceneUntilClosedAndShowsOncePerLoad) {
    make(0, 0);
    const AdHandle i = network->createInterstitial("unit");
    network->loadInterstitial(i);
    run(0.1);
    network->showInterstitial(i);
    EXPECT_NE(find("houseInterstitial"), nullptr);
    EXPECT_FALSE(network->isInterstitialLoaded(i));
    network->showVideo();  // nothing else goes on top of it
    EXPECT_EQ(find("houseVideo"), nullptr);
    click("houseInterstitialClose");
    EXPECT_EQ(types(AdKind::Interstitial), (std::vector<Type>{Type::Loaded, Type::Closed}));
    run(0.1);
    EXPECT_EQ(find("houseInterstitial"), nullptr);
    // The load was used up by the first show, so without a new load this call must draw nothing.
    network->showInterstitial(i);
    EXPECT_EQ(find("houseInterstitial"), nullptr);
}

// The house ads advertise the game's own places: a press on the banner or the interstitial's
// picture reports where it leads (the interstitial then closes, the banner stays); the
// interstitial's close button only closes, and the video leads nowhere.
TEST_F(HouseAdTest, PressesOnTheAdsReportWhereTheyLead) {
    make(0, 0);
    const AdHandle b = network->createBanner("unit");
    network->loadBanner(b);
    run(0.1);
    click("houseBanner");
    ASSERT_EQ(events.size(), 2U);  // loaded, clicked
    EXPECT_EQ(events[1].type, Type::Clicked);
    EXPECT_EQ(events[1].ad, b);
    EXPECT_EQ(events[1].leadsTo, "lobby/hourlyBonus");
    EXPECT_NE(find("houseBanner"), nullptr);

    const AdHandle i = network->createInterstitial("unit");
    network->loadInterstitial(i);
    run(0.1);
    network->showInterstitial(i);
    run(0.1);
    events.clear();
    click("houseInterstitialArt");
    // The click has to be reported before the close, and both come from the one press.
    EXPECT_EQ(types(AdKind::Interstitial), (std::vector<Type>{Type::Clicked, Type::Closed}));
    EXPECT_EQ(events.at(0).leadsTo, "lobby");
    run(0.1);
    EXPECT_EQ(find("houseInterstitial"), nullptr);

    network->loadVideo("unit");
    run(0.1);
    network->showVideo();
    run(0.1);
    events.clear();
    network->click();  // a press on the video's picture
    click("houseVideoArt");
    EXPECT_TRUE(events.empty());
}

/// Counts the back-key presses the game sees.
struct BackProbe : Component {
    int presses = 0;
    // Reads the key as game code does, during its own update, so a press that the ad has taken is
    // not counted.
    void update() override {
        if (world().input().backKeyDown()) ++presses;
    }
};

// A full-screen ad is another application's screen: the back key closes it as its close
// button does and never reaches the game, whose back key would act underneath.
TEST_F(HouseAdTest, TheBackKeyClosesAFullScreenAdAndNotTheGame) {
    for (const AdKind kind : {AdKind::Video, AdKind::Interstitial}) {
        SCOPED_TRACE(kind == AdKind::Video ? "video" : "interstitial");
        make(0, 0);
        // The events of the first pass would otherwise still be in the list when the second pass
        // compares whole histories.
        events.clear();
        auto& probe = world.createRoot("probe").addComponent<BackProbe>();
        const AdHandle i = network->createInterstitial("unit");
        kind == AdKind::Video ? network->loadVideo("unit") : network->loadInterstitial(i);
        run(0.1);
        kind == AdKind::Video ? network->showVideo() : network->showInterstitial(i);
        run(1);
        const char* view = kind == AdKind::Video ? "houseVideo" : "houseInterstitial";
        ASSERT_NE(find(view), nullptr);
        world.input().push({InputEvent::Kind::Back, {}});
        run(1.0 / 60.0);
        EXPECT_EQ(types(kind), (std::vector<Type>{Type::Loaded, Type::Closed}));
        run(0.1);
        EXPECT_EQ(find(view), nullptr);
        EXPECT_EQ(probe.presses, 0);
        // With the ad gone the same key must reach the probe. This also proves that the zero above
        // came from the ad taking the press and not from a probe that never hears one.
        world.input().push({InputEvent::Kind::Back, {}});
        run(1.0 / 60.0);
        EXPECT_EQ(probe.presses, 1);
        world.destroy(probe.gameObject());
        run(1.0 / 60.0);
    }
}

TEST_F(HouseAdTest, FullScreenAdOutlivesASceneChange) {
    make(0, 0);
    const AdHandle i = network->createInterstitial("unit");
    network->loadInterstitial(i);
    run(0.1);
    network->showInterstitial(i);
    world.loadSceneNow("empty");
    // The scene change takes the picture with it, but the network still counts the ad as showing,
    // which is why a refresh can bring it back and its close still reports.
    EXPECT_EQ(find("houseInterstitial"), nullptr);
    run(0.1);  // the next refresh draws it again in the new scene
    ASSERT_NE(find("houseInterstitial"), nullptr);
    click("houseInterstitialClose");
    EXPECT_EQ(types(AdKind::Interstitial), (std::vector<Type>{Type::Loaded, Type::Closed}));
}

TEST_F(HouseAdTest, BannerSitsAtTheBottomAndFollowsHideShowAndDestroy) {
    make(0, 1);
    const AdHandle b = network->createBanner("unit");
    network->loadBanner(b);
    EXPECT_EQ(find("houseBanner"), nullptr);
    run(1.1);
    GameObject* banner = find("houseBanner");
    ASSERT_NE(banner, nullptr);
    const auto& t = banner->transform();
    EXPECT_FLOAT_EQ(t.localPosition.y - t.size.y / 2, -960);  // flush with the bottom edge
    // On a taller screen (20:9) too, below the machine's controls, which keep to the bottom.
    for (const auto& [w, h] : {std::pair{1080, 1920}, {1080, 2400}, {412, 915}}) {
        const CanvasFit fit = CanvasFit::forOutput(w, h);
        const auto centre = pixelCentre(world, fit, *banner);
        ASSERT_TRUE(centre.has_value());
        // Pixel rows count downwards from the top, so a banner flush with the bottom has its
        // centre half its scaled height above row h. The half pixel of tolerance absorbs rounding.
        EXPECT_NEAR(centre->y, static_cast<float>(h) - t.size.y / 2 * fit.scale, 0.5f) << w << "x" << h;
    }
    network->hideBanner(b);
    // Hiding and showing act at once, with no frame in between; the check after destroyBanner
    // allows some frames first.
    EXPECT_EQ(find("houseBanner"), nullptr);
    network->showBanner(b);
    EXPECT_NE(find("houseBanner"), nullptr);
    network->destroyBanner(b);
    run(0.1);
    EXPECT_EQ(find("houseBanner"), nullptr);
    network->destroyBanner(b);  // unknown now: nothing happens
    network->hideBanner(999);
}

TEST_F(HouseAdTest, PicturesLeftBehindByAGoneNetworkDoNothing) {
    make(0, 0);
    network->loadVideo("unit");
    run(0.1);
    network->showVideo();
    GameObject* close = find("houseVideoClose");
    ASSERT_NE(close, nullptr);
    // A handle is kept instead of the pointer, because the object may be gone by the time the
    // queued input is handled.
    const auto handle = close->handle();
    network.reset();
    // A click already queued for the picture reaches a handler whose network is gone.
    world.input().push({InputEvent::Kind::Press, handle});
    world.input().push({InputEvent::Kind::Release, handle});
    // Steps the world directly, since run() would read events from the network that was just
    // reset.
    world.step(1.0 / 60.0);
    world.step(1.0 / 60.0);
    EXPECT_EQ(find("houseAds"), nullptr);
}

}  // namespace
}  // namespace bv::test
