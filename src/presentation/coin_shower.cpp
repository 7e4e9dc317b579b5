#include "presentation/coin_shower.h"

#include "runtime/game_object.h"
#include "runtime/world.h"

namespace bv {

namespace {
constexpr float kBurstOut = 0.45F;   // seconds from the centre to a coin's place
constexpr float kFall = 1.6F;        // seconds from there to below the screen, each time
constexpr float kBelowScreen = -1100;
}  // namespace

void CoinShower::onEnable() {
    GameObject& self = gameObject();
    if (!found_) {
        found_ = true;
        for (const auto& child : self.children())
            if (child->name().empty() && child->image() && child->image()->sprite == "coin")
                coins_.push_back({child->handle(), child->transform().localPosition});
    }
    auto& tweens = world().tweens();
    int i = 0;
    for (const Coin& c : coins_) {
        GameObject* coin = world().resolve(c.object);
        if (!coin) continue;
        tweens.killTarget(c.object);
        auto& t = coin->transform();
        t.localPosition = {0, 250, c.home.z};  // the burst's centre, over the reels
        t.localScale = {0.3F, 0.3F, 1};
        t.rotation = 0;
        const double wait = 0.05 * (i % 4);
        tweens.to(*coin, TweenProperty::LocalX, c.home.x, kBurstOut).ease(Ease::OutCubic).delay(wait);
        tweens.to(*coin, TweenProperty::LocalY, c.home.y + 120, kBurstOut).ease(Ease::OutCubic).delay(wait);
        tweens.to(*coin, TweenProperty::Scale, 1, kBurstOut).ease(Ease::OutBack).delay(wait);
        // Then down, and again from the top of the burst: two showers in the burst's time.
        tweens.to(*coin, TweenProperty::LocalY, kBelowScreen, kFall)
            .ease(Ease::InQuad)
            .delay(wait + kBurstOut)
            .loops(2, LoopType::Restart);
        tweens.to(*coin, TweenProperty::Rotation, (i % 2 ? 360.0F : -360.0F), kFall)
            .delay(wait + kBurstOut)
            .loops(2, LoopType::Restart);
        ++i;
    }
}

}  // namespace bv
