#include "shell/lobby_lights.h"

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
    const CompRef<LobbyAnim> self(this);
    world().tweens().to(gameObject(), TweenProperty::Alpha, 1, kFadeSeconds).loops(2, LoopType::Yoyo).onComplete([self] {
        if (auto* a = self.get(); a && a->gameObject().activeInHierarchy()) a->startOver();
    });
}

void LobbyLightScroll::start() {
    world().tweens().to(gameObject(), TweenProperty::LocalX, kEndX, kSeconds).ease(Ease::Linear).loops(-1, LoopType::Restart);
}

}  // namespace bv
