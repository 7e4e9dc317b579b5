/*
 * Carries a wheel prize from handover to credit. makePayout keeps it in owed_ and slides the panel
 * out; the end of the slide calls removeSpinGame, which shows the popup and counts the figure up
 * without crediting anything. The credit waits for removeSpinPop, which passes the prize from
 * owed_ to winCount_. An unpaid prize is therefore looked for in both places, and bookUnpaid
 * settles both when the manager is hidden or destroyed.
 */
#include "bonus/spin_wheel_manager.h"

#include <cmath>

#include "player/balance.h"
#include "player/balance_text.h"
#include "player/count_up.h"
#include "player/number_format.h"
#include "registry/ui_manager.h"
#include "runtime/object_edits.h"
#include "runtime/scene_fields.h"
#include "runtime/world.h"
#include "sound/sound_manager.h"

namespace bv {

namespace {

constexpr double kPauseSeconds = 2.0;
// With the pause before it, the popup opens about 3 seconds after the prize arrives.
constexpr double kSlideSeconds = 1.0;
constexpr double kPopupStep = 0.05;


}  // namespace

void SpinWheelManager::configure(const SceneFields& fields) {
    spinWheelGame_ = fields.object("spinWheelGame");
    spinWheelPop_ = fields.object("spinWheelPop");
    spinWin_ = fields.object("spinWin");
    creditText_ = fields.object("creditText");
    winText_ = fields.object("winText");
    uiManager_ = fields.component<bv::UiManager>("uiManager");
}

void SpinWheelManager::start() {
    if (bv::UiManager* reg = uiManager_.get())
        soundManager_ = CompRef<bv::SoundManager>::onObject(reg->soundManager);
}

Component::Operation SpinWheelManager::operation(std::string_view name) {
    if (name == "removeSpinPop") return [this](const std::string&) { removeSpinPop(); };
    return {};
}

// Prefers the popup held by the UI manager to this component's own field; the result may be null,
// so the caller checks it.
GameObject* SpinWheelManager::resultPopup() const {
    if (bv::UiManager* reg = uiManager_.get())
        if (auto* pop = reg->spinWheelPop.get()) return pop;
    return spinWheelPop_.get();
}

void SpinWheelManager::makePayout(int bonusWon) { makePayout(oweWin(world().store(), winCount_.source(), bonusWon)); }

void SpinWheelManager::makePayout(OwedWin prize) {
    // An earlier prize whose popup was never pressed is booked first.
    if (owed_) {
        world().log().info("earlier wheel prize booked: " + formatN0(owed_->amount));
        payOwed(world().store(), world().log(), *owed_);
    }
    owed_ = prize;
    // Feeds only the popup's count and spinBonus_; the payment takes its amount from owed_.
    const int bonusWon = static_cast<int>(prize.amount);
    GameObject* panel = spinWheelGame_.get();
    if (!panel) {
        removeSpinGame(bonusWon);
        return;
    }
    // The tween may finish after this component has gone, so the callback holds a reference it can
    // test instead of a bare this.
    CompRef<SpinWheelManager> self(this);
    world()
        .tweens()
        .to(*panel, TweenProperty::LocalY, kPanelOutY, kSlideSeconds)
        .delay(kPauseSeconds)
        .snap()
        .onComplete([self, bonusWon] {
            if (SpinWheelManager* m = self.get()) m->removeSpinGame(bonusWon);
        });
}

void SpinWheelManager::removeSpinGame(int bonusWon) {
    if (auto* pop = resultPopup()) pop->setActive(true);
    spinBonus_ = bonusWon;
    if (auto* panel = spinWheelGame_.get()) panel->setActive(false);
    startRoutine(countSpinWin(0, bonusWon));
}

Routine SpinWheelManager::countSpinWin(double initVal, double endVal) {
    for (;;) {
        co_await waitSeconds(kPopupStep);
        world().log().info(balanceText(initVal));
        // Adds a tenth of the prize per step: 20000 shows 2000, 4000 and so on, and ends at the
        // tenth step. Should rounding carry the sum past endVal, the following step sets endVal
        // exactly, so the equality test below still ends the loop.
        const double next = initVal < endVal ? initVal + endVal / 10 : endVal;
        setText(spinWin_, formatN0(next));
        if (next == endVal) co_return;
        initVal = next;
    }
}

void SpinWheelManager::removeSpinPop() {
    // Pays the prize once: a second press, or a press with nothing owed, does nothing.
    if (!owed_) return;
    const OwedWin prize = *owed_;
    // Emptied before the count-up starts, so a second press returns above and bookUnpaid does not
    // pay the same prize from owed_ as well.
    owed_.reset();
    if (bv::SoundManager* s = soundManager_.get()) s->playWinCountSound();
    CountUp::Steps steps;
    steps.step = [this](double running, double shown) {
        setText(creditText_, formatN0(shown));
        setText(winText_, formatN0(running));
    };
    steps.end = [this](double balance) {
        setText(creditText_, formatN0(balance));
        if (bv::SoundManager* s = soundManager_.get()) {
            if (auto* src = s->winCountSound.get()) world().stopSound(*src);
            s->playWinCountEndSound();
        }
        setText(winText_, formatN0(winCount_.running()));
    };
    startRoutine(winCount_.run(StoredBalance::of(world()), prize, std::move(steps)));
}

// A prize handed over but not yet stored is booked when the manager is hidden or goes (the
// scene unloads, the game quits): its count-up would end there.
void SpinWheelManager::onDisable() { bookUnpaid(); }
void SpinWheelManager::onDestroy() { bookUnpaid(); }

void SpinWheelManager::bookUnpaid() {
    // Summed for the log before the calls below change either part. When onDestroy follows
    // onDisable, owed_ is already empty and is not paid again.
    const double due = (owed_ ? owed_->amount : 0) + winCount_.unpaid();
    if (due > 0) world().log().info("wheel prize booked on leaving: " + formatN0(due));
    if (owed_) payOwed(world().store(), world().log(), *owed_);
    owed_.reset();
    winCount_.settle(StoredBalance::of(world()));
}

}  // namespace bv
