// machine16's bonus coin as a player meets it in the window: while the coin burst shows, the
// pointer finds the coin over the reels and still finds the spin button; with the burst gone
// nothing of it is hit.
#include <gtest/gtest.h>

#include "session/session.h"
#include "runtime/hit_test.h"
#include "runtime/game_object.h"
#include "runtime/world.h"

namespace bv {
namespace {

TEST(BonusCoinReach, ThePointerFindsTheCoinOnlyWhileTheBurstShows) {
    SessionOptions options;
    options.inMemory = true;
    options.virtualClock = true;
    Session session(std::move(options));
    World& world = session.world();
    world.loadSceneNow("machine16");
    world.step(0);
    const CanvasFit fit = CanvasFit::forOutput(540, 960);  // a phone-sized window
    GameObject* burst = nullptr;
    world.forEachObject([&](GameObject& o) {
        if (!burst && o.name() == "coinAnim") burst = &o;
    });
    ASSERT_NE(burst, nullptr);
    GameObject* spin = world.find("spinBtn");
    ASSERT_NE(spin, nullptr);

    burst->setActive(true);
    GameObject* coin = world.find("collectBonusCoin");
    ASSERT_NE(coin, nullptr);
    const auto coinAt = pixelCentre(world, fit, *coin);
    ASSERT_TRUE(coinAt);
    EXPECT_EQ(hitTest(world, fit, coinAt->x, coinAt->y), coin);
    const auto spinAt = pixelCentre(world, fit, *spin);
    ASSERT_TRUE(spinAt);
    EXPECT_EQ(hitTest(world, fit, spinAt->x, spinAt->y), spin);

    burst->setActive(false);
    EXPECT_NE(hitTest(world, fit, coinAt->x, coinAt->y), coin);
}

}  // namespace
}  // namespace bv
