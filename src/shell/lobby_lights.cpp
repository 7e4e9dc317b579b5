#include "shell/lobby_lights.h"

#include <algorithm>

#include "runtime/refs.h"
#include "runtime/world.h"

namespace bv {

void LobbyAnim::start() {
    if (colourSet_) return;
    if (Image* img = gameObject().image()) img->color = {1, 1, 1, 0};
    colourSet_ = true;
}

void LobbyAnim::onEnable() {
    // The first enable comes before start: the light must be invisible before it blinks.
    start();
    startOver();
}

void LobbyAnim::onDisable() {
    world().tweens().killTargetImage(gameObject().handle());
    if (Image* img = gameObject().image()) img->color.a = 0;  // dark again, as before its first blink
}

void LobbyAnim::startOver() { startRoutine(blink()); }

Routine LobbyAnim::blink() {
    co_await waitSeconds(world().random().range(0, 3));
    while (world().unattended()) {
        co_await waitSeconds(2 * kFadeSeconds);  // the blink's time, dark
        co_await waitSeconds(world().random().range(0, 3));
    }
    const CompRef<LobbyAnim> self(this);
    world().tweens().to(gameObject(), TweenProperty::Alpha, 1, kFadeSeconds).loops(2, LoopType::Yoyo).onComplete([self] {
        if (auto* a = self.get(); a && a->gameObject().activeInHierarchy()) a->startOver();
    });
}

void LobbyLightScroll::start() {
    startX_ = gameObject().transform().localPosition.x;
    slideForever();
}

void LobbyLightScroll::slideForever() {
    world().tweens().to(gameObject(), TweenProperty::LocalX, kEndX, kSeconds).ease(Ease::Linear).loops(-1, LoopType::Restart);
}

void LobbyLightScroll::update() {
    if (world().unattended() == resting_) return;
    resting_ = !resting_;
    world().tweens().killTarget(gameObject().handle());  // stops where it is
    if (resting_ || kEndX == startX_) return;
    // On from here to the end, at the speed of the slide, then from the start again.
    const float x = gameObject().transform().localPosition.x;
    const double left = kSeconds * static_cast<double>((kEndX - x) / (kEndX - startX_));
    const CompRef<LobbyLightScroll> self(this);
    world().tweens().to(gameObject(), TweenProperty::LocalX, kEndX, std::max(left, 0.0)).ease(Ease::Linear).onComplete([self] {
        if (auto* s = self.get()) {
            s->gameObject().transform().localPosition.x = s->startX_;
            s->slideForever();
        }
    });
}

}  // namespace bv
