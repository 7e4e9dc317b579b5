/*
 * Checks which services a session puts into the world in each mode, and whether the driver can
 * control the ads. In scripted mode connectDriver fills the ad hooks of the driver context, and
 * commands given there act on the same network object the game uses. In local mode the house ad
 * network is provided and the hooks stay empty.
 */
#include "session/services_setup.h"

#include <gtest/gtest.h>

#include "driver/driver.h"
#include "runtime/services/ad_network.h"
#include "runtime/services/game_services.h"
#include "runtime/services/notification_service.h"
#include "runtime/services/social_client.h"
#include "local_services/house_ad_network.h"
#include "scripted_services/scripted_ad_network.h"
#include "support/world_fixture.h"

namespace bv::test {
namespace {

TEST(SessionServices, ScriptedServicesAreProvidedAndDrivenByTheDriverHooks) {
    WorldHarness h;
    {
        // Lives in an inner block so that the world outlives it and can be examined after its
        // destruction.
        SessionServices services(h.world, h.clock, ServiceMode::Scripted, std::nullopt);
        ASSERT_NE(h.world.service<AdNetwork>(), nullptr);
        EXPECT_EQ(h.world.service<AdNetwork>(), services.scriptedAds());
        EXPECT_NE(h.world.service<GameServices>(), nullptr);
        EXPECT_NE(h.world.service<NotificationService>(), nullptr);
        EXPECT_NE(h.world.service<SocialClient>(), nullptr);

        DriverContext ctx{h.world, h.clock, {}, {}, {}};
        services.connectDriver(ctx);
        ASSERT_TRUE(ctx.ad && ctx.takeAdCalls);
        auto* ads = services.scriptedAds();
        ads->loadVideo("u");
        const AdHandle i = ads->createInterstitial("u");
        ads->loadInterstitial(i);
        // Reading the calls also clears them, so the second read gives an empty JSON array.
        EXPECT_EQ(ctx.takeAdCalls(), R"(["loadVideo","createInterstitial","loadInterstitial"])");
        EXPECT_EQ(ctx.takeAdCalls(), "[]");
        EXPECT_TRUE(ctx.ad("fill", "video"));
        EXPECT_TRUE(ads->isVideoLoaded());
        // Naming a kind fills only that kind, although the interstitial was also waiting for its
        // load.
        EXPECT_FALSE(ads->isInterstitialLoaded(i));
        EXPECT_TRUE(ctx.ad("fail", ""));
        EXPECT_TRUE(ctx.ad("reward", ""));  // nothing on screen: a harmless no-op
        EXPECT_TRUE(ctx.ad("close", ""));
        // False means the command was not understood: an unknown kind, an unknown verb, or a kind
        // given to "reward", which takes none.
        EXPECT_FALSE(ctx.ad("fill", "popup"));
        EXPECT_FALSE(ctx.ad("sparkle", ""));
        EXPECT_FALSE(ctx.ad("reward", "video"));
    }
    // Gone with their owner.
    EXPECT_EQ(h.world.service<AdNetwork>(), nullptr);
    // The owner withdraws its services when destroyed; otherwise the world would keep pointers to
    // objects that no longer exist.
    EXPECT_EQ(h.world.service<GameServices>(), nullptr);
}

TEST(SessionServices, LocalServicesPlayWithoutANetworkAndLeaveTheDriverHooksEmpty) {
    WorldHarness h;
    SessionServices services(h.world, h.clock, ServiceMode::Local, std::nullopt);
    EXPECT_NE(dynamic_cast<HouseAdNetwork*>(h.world.service<AdNetwork>()), nullptr);
    EXPECT_EQ(services.scriptedAds(), nullptr);
    DriverContext ctx{h.world, h.clock, {}, {}, {}};
    services.connectDriver(ctx);
    // An empty hook is how the driver can tell that ads cannot be scripted in this mode.
    EXPECT_FALSE(ctx.ad);
    EXPECT_FALSE(ctx.takeAdCalls);
}

}  // namespace
}  // namespace bv::test
