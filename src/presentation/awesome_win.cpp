/*
 * Runs a timed blink as one routine, started at each enable, that ends by destroying its own
 * object.
 */
#include "presentation/awesome_win.h"

#include "runtime/scene_fields.h"
#include "runtime/world.h"

namespace bv {

namespace {
constexpr double kBlink = 0.1;
constexpr int kBlinks = 4;
constexpr double kFinalDark = 0.7;
}  // namespace

void AwesomeWin::configure(const SceneFields& fields) { bulb = fields.object("bulb"); }

void AwesomeWin::onEnable() { startRoutine(show()); }

Routine AwesomeWin::show() {
    auto setBulb = [this](bool on) {
        // The bulb is looked up at each switch; when there is none, the timing and the final
        // removal still go on.
        if (auto* o = bulb.get()) o->setActive(on);
    };
    co_await waitSeconds(kBlink);
    for (int i = 0; i < kBlinks; ++i) {
        setBulb(false);
        co_await waitSeconds(kBlink);
        setBulb(true);
        co_await waitSeconds(kBlink);
    }
    setBulb(false);
    co_await waitSeconds(kFinalDark);
    world().destroy(gameObject());
}

}  // namespace bv
