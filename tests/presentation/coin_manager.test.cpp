// The coin burst: twenty coins from the template, released 0.1 s apart, each named after the
// running count and removed when it reaches the top.
#include "presentation/coin_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "presentation/asset_scene.h"

namespace bv::test {
namespace {

class CoinBurstTest : public AssetSceneTest {
protected:
    CoinBurstTest() {
        loadScene(R"({"objects": [{"name": "hourlyBonus", "components": [
            {"type": "coinManager", "fields": {"coin": "burstCoin"}}]}]})");
        frames(1);
        holder = world.find("hourlyBonus");
        coins = holder->component<CoinManager>();
    }
    GameObject* coin(int n) const { return holder->child("coin" + std::to_string(n)); }

    GameObject* holder = nullptr;
    CoinManager* coins = nullptr;
};

TEST_F(CoinBurstTest, TwentyShownCoinsNamedByTheRunningCount) {
    coins->createCoinAnim();
    ASSERT_EQ(holder->children().size(), 20u);
    for (int i = 0; i < 20; ++i) {
        ASSERT_NE(coin(i), nullptr) << i;
        EXPECT_TRUE(coin(i)->activeInHierarchy());
    }
    coins->createCoinAnim();  // a second burst goes on counting
    EXPECT_EQ(holder->children().size(), 40u);
    EXPECT_NE(coin(39), nullptr);
}

TEST_F(CoinBurstTest, EachCoinSwingsRisesAndIsRemovedOnArrival) {
    const double t0 = world.time();
    coins->createCoinAnim();
    const Vec3 start = coin(0)->transform().localPosition;
    runUntil(t0 + 0.05);
    EXPECT_GT(coin(0)->transform().localPosition.y, start.y);
    EXPECT_EQ(coin(1)->transform().localPosition, start);  // waits for its 0.1 s delay
    runUntil(t0 + 0.38);
    EXPECT_NEAR(coin(0)->transform().localPosition.x, -200, 5);  // out ...
    runUntil(t0 + 0.75);
    EXPECT_NEAR(coin(0)->transform().localPosition.x, start.x, 10);  // ... and back
    EXPECT_NEAR(coin(0)->transform().localPosition.y, 808, 15);
    EXPECT_NE(coin(0), nullptr);
    runUntil(t0 + 0.85);
    EXPECT_EQ(coin(0), nullptr);
    EXPECT_NE(coin(1), nullptr);
    runUntil(t0 + 2.65);
    EXPECT_NE(coin(19), nullptr);  // the last one leaves 1.9 + 0.8 s after the burst
    runUntil(t0 + 2.75);
    EXPECT_TRUE(holder->children().empty());
}

TEST_F(CoinBurstTest, MissingTemplateMakesNoCoins) {
    coins->coin = "noSuchTemplate";
    coins->createCoinAnim();
    EXPECT_TRUE(holder->children().empty());
}

}  // namespace
}  // namespace bv::test
