// A looping reel is drawn blurred (its pictures trail fainter copies) and each reel is sharp
// again from its stop on; what the reels rest on is not touched.
#include "machines/machine_controller.h"
#include "presentation/reel_strips.h"
#include "player/balance.h"
#include "progression/game_scene.h"

namespace bv::test {
namespace {

class ReelBlur : public GameSceneTest, public testing::WithParamInterface<const char*> {
protected:
    void enter() {
        writeBalance(store, 100000);
        world.loadSceneNow(GetParam());
        frames(1);
        strips = object("machineFrame").component<ReelStrips>();
        ASSERT_NE(strips, nullptr);
    }
    /// Trailing copies shown on reel `r`: children of its pictures that are shown.
    int trailsShown(int r) {
        int n = 0;
        GameObject& reel = object("reel" + std::to_string(r + 1));
        for (auto& picture : reel.children())
            for (auto& copy : picture->children()) n += copy->activeInHierarchy();
        return n;
    }
    std::array<bool, 3> blurred() {
        std::array<bool, 3> b{};
        for (int r = 0; r < 3; ++r) {
            b[static_cast<std::size_t>(r)] = strips->blurred(r);
            EXPECT_EQ(trailsShown(r) > 0, strips->blurred(r)) << "reel " << r + 1;
        }
        return b;
    }
    ReelStrips* strips = nullptr;
};

TEST_P(ReelBlur, BlurredWhileLoopingSharpFromEachStop) {
    enter();
    EXPECT_EQ(blurred(), (std::array<bool, 3>{false, false, false}));
    world.random().rig({99, 0, 3, 5, 7});
    click("spinBtn");
    EXPECT_EQ(blurred(), (std::array<bool, 3>{true, true, true}));
    run(0.75);  // reel 1 has stopped at 0.7 s
    EXPECT_EQ(blurred(), (std::array<bool, 3>{false, true, true}));
    run(0.3);
    EXPECT_EQ(blurred(), (std::array<bool, 3>{false, false, true}));
    run(0.3);
    EXPECT_EQ(blurred(), (std::array<bool, 3>{false, false, false}));
}

INSTANTIATE_TEST_SUITE_P(Shipped, ReelBlur, testing::Values("machine2", "machine5", "machine13", "machine16"));

}  // namespace
}  // namespace bv::test
