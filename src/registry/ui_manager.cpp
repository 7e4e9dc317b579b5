/*
 * Holds a scene's references by field name and runs a win's count-up against the stored balance. A
 * win is first owed in the store, then counted by a routine that updates the credit and win texts
 * and finally gives the buttons back. Disabling the component ends that routine, so onDisable and
 * onDestroy settle what is left of it. The time between start and the first disabling is logged.
 */
#include "registry/ui_manager.h"

#include <cmath>
#include <cstdio>
#include <date/tz.h>

#include "player/balance.h"
#include "player/number_format.h"
#include "registry/time_span_text.h"
#include "runtime/scene_fields.h"
#include "runtime/world.h"

namespace bv {

void UiManager::configure(const SceneFields& f) {
    betText = f.object("betText");
    creditText = f.object("creditText");
    winText = f.object("winText");
    reel = f.objects("reel");
    jackpotLight = f.objects("jackpotLight");
    fastSpinLight = f.object("fastSpinLight");
    spinBtn = f.object("spinBtn");
    betMaxBtn = f.object("betMaxBtn");
    betOneBtn = f.object("betOneBtn");
    betMinusBtn = f.object("betMinusBtn");
    animSymbol = f.objects("animSymbol");
    levelInfo = f.object("levelInfo");
    spinWheelGame = f.object("spinWheelGame");
    spinWheelPop = f.object("spinWheelPop");
    spinStopButton = f.object("spinStopButton");
    menu = f.text("menu");
    adManager = f.object("adManager");
    timerObj = f.object("timerObj");
    soundManager = f.object("soundManager");
    multiGame = f.text("multiGame");
    multiValText = f.object("multiValText");
    winMultiText = f.object("winMultiText");
}

void UiManager::start() {
    startTime_ = world().wallClock().now();
}

void UiManager::onDisable() {
    // Leaving the scene: book what a running count has not booked yet, then note how long
    // the scene was open.
    if (const auto b = winCount_.settle(StoredBalance::of(world())))
        if (auto* t = creditText.get(); t && t->text()) t->text()->text = formatN0(*b);
    // Later disablings still settle the count above but log no second span.
    if (spanLogged_) return;
    spanLogged_ = true;
    endTime_ = world().wallClock().now();
    const auto& zone = world().wallClock().zone();
    // The difference is taken between local times, so a clock change while the scene is open shows
    // in it: 01:30 to 03:30 across a one-hour jump forward logs 02:00:00.
    const auto span = zone.to_local(endTime_) - zone.to_local(startTime_);
    world().log().info(timeSpanText(span));
}

// Catches a count still open at destruction; the balance is not shown, as the texts may be gone.
void UiManager::onDestroy() { winCount_.settle(StoredBalance::of(world())); }

Component::Operation UiManager::operation(std::string_view name) {
    if (name == "collectWin")
        return [this](const std::string& arg) {
            double amount = 0;
            // Reads a leading number, so "12 coins" counts as 12; text without one, "inf" and
            // "nan" are ignored.
            if (std::sscanf(arg.c_str(), "%lf", &amount) == 1 && std::isfinite(amount)) collectWin(amount);
        };
    return {};
}

void UiManager::collectWin(double amt) {
    if (!std::isfinite(amt)) return;
    // The debt is recorded before the count begins, so the win is in the store while the texts
    // still run.
    collectOwed(oweWin(world().store(), winCount_.source(), amt), amt);
}

void UiManager::collectOwed(OwedWin owed, double amt) {
    const auto show = [](const ObjectRef& ref, double value) {
        if (auto* t = ref.get(); t && t->text()) t->text()->text = formatN0(value);
    };
    CountUp::Steps steps;
    // The callbacks outlive this call, so they hold show by value; a reference to the local would
    // dangle once the routine waits.
    steps.step = [this, show](double running, double shown) {
        show(creditText, shown);
        show(winText, running);
    };
    steps.end = [this, show](double balance) {
        show(creditText, balance);
        giveButtonsBack();
        show(winText, winCount_.running());
    };
    startRoutine(winCount_.run(StoredBalance::of(world()), owed, amt, std::move(steps)));
}

void UiManager::giveButtonsBack() {
    // A machine's own rule replaces the default entirely and may leave the buttons disabled.
    if (buttonsBack_) {
        buttonsBack_();
        return;
    }
    for (const ObjectRef* r : {&spinBtn, &betOneBtn, &betMaxBtn, &betMinusBtn})
        if (auto* o = r->get(); o && o->button()) o->button()->interactable = true;
}

}  // namespace bv
