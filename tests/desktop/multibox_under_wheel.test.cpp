// The multiplier box's button as a player meets it in the window: reachable over a machine at
// rest, and out of reach (covered by the wheel's panel) while the bonus wheel is open.
#include <gtest/gtest.h>

#include "session/session.h"
#include "runtime/hit_test.h"
#include "runtime/game_object.h"
#include "runtime/world.h"

namespace bv {
namespace {

class MultiBoxUnderWheel : public testing::TestWithParam<const char*> {};

TEST_P(MultiBoxUnderWheel, TheWheelPanelCoversTheBoxButton) {
    SessionOptions options;
    options.inMemory = true;
    options.virtualClock = true;
    Session session(std::move(options));
    World& world = session.world();
    world.loadSceneNow(GetParam());
    world.step(0);
    const CanvasFit fit = CanvasFit::forOutput(540, 960);  // a phone-sized window
    GameObject* box = world.find("openMultiBox");
    ASSERT_NE(box, nullptr);
    const auto boxAt = pixelCentre(world, fit, *box);
    ASSERT_TRUE(boxAt);
    EXPECT_EQ(hitTest(world, fit, boxAt->x, boxAt->y), box);

    GameObject* wheel = nullptr;
    world.forEachObject([&](GameObject& o) {
        if (!wheel && o.name() == "spinWheelGame") wheel = &o;
    });
    ASSERT_NE(wheel, nullptr);
    wheel->setActive(true);
    wheel->transform().localPosition.y = 0;  // where the wheel slides in to
    EXPECT_NE(hitTest(world, fit, boxAt->x, boxAt->y), box);
}

INSTANTIATE_TEST_SUITE_P(WheelMachines, MultiBoxUnderWheel,
                         testing::Values("machine5", "machine8", "machine9", "machine12", "machine13"));

}  // namespace
}  // namespace bv
