/*
 * Enabling the object starts a scale tween and a coroutine side by side, so the first lamp lights
 * at 0.2 s, before the pop-in ends at 0.4 s.
 */
#include "presentation/big_win.h"

#include <array>

#include "runtime/scene_fields.h"
#include "runtime/world.h"

namespace bv {

namespace {
constexpr double kPopIn = 0.4;
constexpr double kLampStep = 0.2;
constexpr double kFlash = 0.1;
constexpr double kLastHold = 0.4;
constexpr int kFlashes = 4;
}  // namespace

void BigWin::configure(const SceneFields& fields) {
    bg = fields.object("bg");
    light1 = fields.object("light1");
    light2 = fields.object("light2");
    light3 = fields.object("light3");
    light4 = fields.object("light4");
    light5 = fields.object("light5");
    light6 = fields.object("light6");
}

void BigWin::onEnable() {
    world().tweens().to(gameObject(), TweenProperty::Scale, 1, kPopIn).ease(Ease::OutBack);
    startRoutine(show());
}

Routine BigWin::show() {
    const std::array<ObjectRef*, 6> lamps{&light1, &light2, &light3, &light4, &light5, &light6};
    auto setAll = [&lamps](bool on) {
        for (auto* lamp : lamps)
            if (auto* o = lamp->get()) o->setActive(on);
    };
    // The wait comes before the null check, so a missing lamp still takes its 0.2 s and the
    // sequence keeps its length.
    for (auto* lamp : lamps) {
        co_await waitSeconds(kLampStep);
        if (auto* o = lamp->get()) o->setActive(true);
    }
    co_await waitSeconds(kFlash);
    for (int i = 0; i < kFlashes; ++i) {
        setAll(false);
        co_await waitSeconds(kFlash);
        setAll(true);
        // The last lit phase is longer: 1.2 s of lamps + 0.1 + four dark 0.1 + three lit 0.1 + 0.4
        // = 2.4 s.
        co_await waitSeconds(i + 1 < kFlashes ? kFlash : kLastHold);
    }
    world().destroy(gameObject());
}

}  // namespace bv
