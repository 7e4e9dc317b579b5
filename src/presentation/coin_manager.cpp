/*
 * Spawns a staggered burst of tweened objects on request, each destroyed by name when its rise
 * completes.
 */
#include "presentation/coin_manager.h"

#include "runtime/refs.h"
#include "runtime/scene_fields.h"
#include "runtime/world.h"

namespace bv {

namespace {
constexpr int kCoins = 20;
constexpr double kStagger = 0.1;
constexpr float kSwingX = -200;
constexpr double kSwing = 0.38;
constexpr float kTopY = 808;
constexpr double kRise = 0.8;
}  // namespace

void CoinManager::configure(const SceneFields& fields) { coin = fields.text("coin"); }

Component::Operation CoinManager::operation(std::string_view name) {
    if (name == "createCoinAnim") return [this](const std::string&) { createCoinAnim(); };
    return {};
}

void CoinManager::createCoinAnim() {
    if (!world().hasTemplate(coin)) {
        world().log().warning("coin burst: no coin template \"" + coin + "\"");
        return;
    }
    // The completion callbacks run later, so they go through this reference and do nothing once
    // the component is gone.
    const CompRef<CoinManager> self(this);
    for (int i = 0; i < kCoins; ++i) {
        GameObject& c = world().instantiate(coin, gameObject());
        c.setActive(true);
        // The counter runs on across bursts, so overlapping bursts never share a name and killCoin
        // removes the coin that has arrived.
        std::string name = "coin" + std::to_string(coinNumber_++);
        c.setName(name);
        // The last coin starts at 19 x 0.1 = 1.9 s and is removed at 2.7 s; its swing out and back
        // takes 0.76 s, just within the 0.8 s rise.
        const double delay = i * kStagger;
        world().tweens().to(c, TweenProperty::LocalX, kSwingX, kSwing).ease(Ease::Linear).loops(2, LoopType::Yoyo).delay(delay);
        world().tweens().to(c, TweenProperty::LocalY, kTopY, kRise).delay(delay).onComplete([self, name] {
            if (auto* m = self.get()) m->killCoin(name);
        });
    }
}

void CoinManager::killCoin(const std::string& coinName) {
    if (auto* c = gameObject().child(coinName)) world().destroy(*c);
}

}  // namespace bv
