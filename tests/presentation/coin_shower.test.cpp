// The flagship's coin burst as the machine shows it: its coins burst out and fall.
#include <gtest/gtest.h>

#include "presentation/asset_scene.h"

namespace bv::test {
namespace {

class CoinShowerTest : public AssetSceneTest {
protected:
    CoinShowerTest() {
        loadScene(R"({"objects": [{"name": "coinAnim", "active": false, "size": [1080, 1920],
            "components": [{"type": "coinShower"}], "children": [
            {"name": "coinBurst", "pos": [0, 250], "size": [100, 100], "image": {"sprite": "coin"}},
            {"name": "", "pos": [-380, 560], "size": [110, 110], "image": {"sprite": "coin"}},
            {"name": "", "pos": [400, 520], "size": [110, 110], "image": {"sprite": "coin"}},
            {"name": "bonusCoin", "pos": [100, 100], "size": [110, 110], "image": {"sprite": "coin"}}]}]})");
        frames(1);
        burst = world.roots().front().get();  // a hidden object is not found by name
        EXPECT_EQ(burst->name(), "coinAnim");
    }
    Vec3 at(std::size_t child) const { return burst->children()[child]->transform().localPosition; }
    GameObject* burst = nullptr;
};

TEST_F(CoinShowerTest, CoinsBurstToTheirPlacesFallOffTheScreenAndDoItAgainWhenShownAgain) {
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        burst->setActive(true);
        frames(1);
        EXPECT_LT(std::abs(at(1).x), 380);  // on its way out from the centre
        runUntil(world.time() + 0.5);
        EXPECT_NEAR(at(1).x, -380, 1);
        EXPECT_GT(at(1).y, 560);           // above its place, about to fall
        runUntil(world.time() + 1.45);
        EXPECT_LT(at(1).y, -600);          // falling past the buttons
        EXPECT_LT(at(2).y, -600);
        runUntil(world.time() + 0.25);
        EXPECT_GT(at(1).y, 500);           // and from the top again: a second shower
        // Pictures with a name (the burst's glow, a coin the player can press) stay put.
        EXPECT_EQ(at(0).y, 250);
        EXPECT_EQ(at(3).x, 100);
        EXPECT_EQ(at(3).y, 100);
        runUntil(world.time() + 2);
        burst->setActive(false);
        frames(1);
    }
}

}  // namespace
}  // namespace bv::test
