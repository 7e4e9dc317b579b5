/*
 * Runs the splash scene from launch to the flagship and checks the loading bar, the values put in
 * a new store, the rescue of an old balance and the start of the social client. The store is
 * prepared within the first frame, while the move to the flagship waits three seconds. The last
 * two tests cover the scene-moving helpers on their own.
 */
#include "shell/splash.h"

#include "progression/game_scene.h"
#include "runtime/services/social_client.h"
#include "shell/scene_flow.h"

namespace bv::test {
namespace {

// Counts how often it is started and, like a real client, reports itself initialized from then on.
class FakeSocialClient : public SocialClient {
public:
    [[nodiscard]] bool isInitialized() const override { return initialized; }
    void initialize() override {
        ++starts;
        initialized = true;
    }
    bool initialized = false;
    int starts = 0;
};

class SplashTest : public GameSceneTest {
protected:
    SplashTest() {
        // A stand-in flagship, so that these tests do not depend on the machine's scene.
        world.registerScene("machine2", [](World& w) { w.createRoot("flagshipStandIn"); });
    }
    // May be called again in one test. The scene then starts over with the same store and
    // services.
    void launch() {
        world.loadSceneNow("splash");
        frames(1);
    }
    /// How far the loading bar has grown: its horizontal scale, its height kept.
    float barLength() {
        const Vec3 scale = object("loadingBar").transform().localScale;
        EXPECT_FLOAT_EQ(scale.y, 1.0f);
        return scale.x;
    }
};

TEST_F(SplashTest, GrowsTheBarForThreeSecondsThenOpensTheFlagship) {
    launch();
    EXPECT_LT(barLength(), 0.1f);
    run(1.5);
    EXPECT_EQ(world.sceneName(), "splash");
    EXPECT_GT(barLength(), 0.1f);
    EXPECT_LT(barLength(), 1.0f);
    // It grows from its left end, where the empty bar starts.
    GameObject& picture = object("loadingBarFill");
    // Positions are centres, so the left end is the centre less half the drawn width. A picture
    // 400 wide at scale 0.5 has its left end 100 from its centre. That end must stay on the
    // background's left end as the bar grows.
    EXPECT_FLOAT_EQ(picture.worldPosition().x - picture.transform().size.x * barLength() / 2,
                    object("loadingBarBg").worldPosition().x - object("loadingBarBg").transform().size.x / 2);
    // 1.5 + 1.49 = 2.99 s, just short of the three seconds; the next step passes them.
    run(1.49);
    EXPECT_EQ(world.sceneName(), "splash");
    run(0.05);
    EXPECT_EQ(world.sceneName(), "machine2");
    EXPECT_TRUE(logged("finishedLoading"));
}

TEST_F(SplashTest, PreparesAFreshStoreAtOnce) {
    launch();
    EXPECT_EQ(store.getInt("levelNumber"), 1);
    EXPECT_EQ(store.getString("balanceDouble"), "50000");
    EXPECT_EQ(store.getInt("diamond"), 1);
    EXPECT_EQ(store.getString("soundStatus"), "on");
    EXPECT_EQ(store.getString("notificationStatus"), "on");
    // The five values above and nothing else: the count catches a key that is written without
    // being checked here.
    EXPECT_EQ(store.entries().size(), 5u);
}

TEST_F(SplashTest, MigratesAnOldBalance) {
    struct Case {
        const char* stored;
        int old;
        const char* after;
    };
    // A positive stored balance is kept, even 1 beside an old 7000. At zero or below the old
    // balance is used, and if that is zero too, the starting 50000. The old entry is left as it
    // was.
    for (Case c : {Case{"0", 7000, "7000"}, Case{"-40", 0, "50000"}, Case{"1", 7000, "1"}}) {
        store.setString("balanceDouble", c.stored);
        store.setInt("balance", c.old);
        launch();
        EXPECT_EQ(store.getString("balanceDouble"), c.after) << c.stored;
        EXPECT_EQ(store.getInt("balance"), c.old) << c.stored;
    }
}

TEST_F(SplashTest, StartsTheSocialClientOnlyWhenItIsNotStarted) {
    FakeSocialClient social;
    world.provide<SocialClient>(&social);
    launch();
    EXPECT_EQ(social.starts, 1);
    launch();
    // The second launch finds the client initialized and leaves it alone.
    EXPECT_EQ(social.starts, 1);
}

TEST_F(SplashTest, RunsWithoutASocialClient) {
    // No client is provided, so the splash must check for one and still finish its three seconds.
    launch();
    run(3.1);
    EXPECT_EQ(world.sceneName(), "machine2");
}

TEST_F(SplashTest, IgnoresTheBackKey) {
    launch();
    world.input().push({InputEvent::Kind::Back, {}});
    // One second is well inside the three, so a scene change here could only come from the key.
    run(1);
    EXPECT_EQ(world.sceneName(), "splash");
}

TEST(SceneFlow, AMoveToASceneThatDoesNotExistLeavesThePlayerWhereTheyAre) {
    WorldHarness h;
    h.world.registerScene("machine2", [](World& w) { w.createRoot("standIn"); });
    h.world.loadSceneNow("machine2");
    EXPECT_FALSE(moveToScene(h.world, "no-such-scene"));
    // Gives a move that was queued by mistake the time to happen before the scene is checked.
    h.frames(2);
    EXPECT_EQ(h.world.sceneName(), "machine2");
    EXPECT_TRUE(moveToScene(h.world, "machine2"));
}

TEST(SceneFlow, MachineScenesAreNamedAsSuch) {
    // The word may stand anywhere in the name, as in "bonusmachine", but it must be in lower case,
    // so "Machine2" does not count.
    for (const char* name : {"machine2", "machine16", "bonusmachine"}) EXPECT_TRUE(isMachineScene(name)) << name;
    for (const char* name : {"lobby", "splash", "Machine2"}) EXPECT_FALSE(isMachineScene(name)) << name;
}

}  // namespace
}  // namespace bv::test
