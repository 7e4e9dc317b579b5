/*
 * Shows buttons, routines and tweens working together: `start` launches the endless marker slide
 * and the clock, while presses arrive through the handler that `operation` returns by name.
 */
#include "shell/demo_panel.h"

#include "runtime/scene_fields.h"
#include "runtime/world.h"

namespace bv {

void DemoPanel::configure(const SceneFields& fields) {
    pressText_ = fields.object("pressText");
    tickText_ = fields.object("tickText");
    marker_ = fields.object("marker");
}

void DemoPanel::start() {
    world().log().info("demo started");
    // A loop count of -1 repeats without end, and Yoyo runs every other pass backwards.
    if (auto* m = marker_.get())
        world().tweens().to(*m, TweenProperty::LocalX, 300, 1.0).ease(Ease::InOutSine).loops(-1, LoopType::Yoyo);
    startRoutine(tick());
}

Component::Operation DemoPanel::operation(std::string_view name) {
    if (name == "countPress") return [this](const std::string&) { countPress(); };
    // An unknown name yields an empty operation.
    return {};
}

void DemoPanel::countPress() {
    ++presses_;
    if (auto* t = pressText_.get()) t->text()->text = "Pressed " + std::to_string(presses_);
    world().log().info("press " + std::to_string(presses_));
}

// The loop has no exit of its own. It suspends at each wait and counts afterwards, so the first
// text, "1 s", appears after one second.
Routine DemoPanel::tick() {
    for (;;) {
        co_await waitSeconds(1);
        ++ticks_;
        if (auto* t = tickText_.get()) t->text()->text = std::to_string(ticks_) + " s";
    }
}

}  // namespace bv
