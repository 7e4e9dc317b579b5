// The machine controller's spin cycle: taking the bet, the reel loops, the stop timing, the
// jackpot lights, the fast spin, the nudge pass and the spins that follow without a press.
#include "machines/machine_controller.h"
#include "machine_data/reel_rules.h"
#include "presentation/reel_strips.h"
#include "player/balance.h"
#include "presentation/reel_light_manager.h"
#include "progression/level_info.h"
#include "registry/ui_manager.h"
#include "runtime/object_edits.h"
#include "runtime/world.h"
#include "services/ad_manager.h"
#include "sound/sound_manager.h"

namespace bv {

namespace {

constexpr float kLoopBottom = -300;
constexpr double kNormalSpeed = 2300;
constexpr double kFastSpeed = 3500;
constexpr float kSymbolPitch = 200;
constexpr float kSettleDrop = 25;
constexpr double kSettleSeconds = 0.2;
constexpr double kLongPressSeconds = 1.5;
/// How long after a held popup's closing the waiting free spins go on.
constexpr double kContinueSeconds = 0.5;

const char* reelName(int reelIndex) {
    static constexpr const char* kNames[] = {"reel1", "reel2", "reel3"};
    return kNames[reelIndex];
}


}  // namespace

// --- the spin button -------------------------------------------------------------------------

void MachineController::spinButtonPressed() {
    longPressFired_ = false;
    stopRoutine(longPressRoutine_);
    longPressRoutine_ = startRoutine(longPress());
}

Routine MachineController::longPress() {
    co_await waitRealSeconds(kLongPressSeconds);
    // Looked up after the wait, since the button may have gone or been disabled while it was held.
    const auto* button = spinBtn.get();
    if (!button || !button->button() || !button->button()->interactable) co_return;
    // Tells spinButtonReleased that this hold has spun, so that letting go does not ask for
    // another spin.
    longPressFired_ = true;
    autoSpin = true;
    spinReel();
    if (auto* stop = spinStopButton.get()) stop->setActive(true);
    if (auto* spin = spinBtn.get()) spin->setActive(false);
}

void MachineController::spinButtonReleased() {
    stopRoutine(longPressRoutine_);
    longPressRoutine_ = {};
    if (longPressFired_) {
        longPressFired_ = false;  // the hold has already spun
        return;
    }
    const auto* button = spinBtn.get();
    if (button && button->button() && button->button()->interactable) spinReel();
}

void MachineController::spinButtonCancelled() {
    // Dragged off the button before letting go: no spin, and the hold that the press began
    // ends (a hold already spinning keeps its automatic spins, as after a release).
    stopRoutine(longPressRoutine_);
    longPressRoutine_ = {};
    longPressFired_ = false;
}

void MachineController::stopAutoSpin() {
    autoSpin = false;
    if (auto* spin = spinBtn.get()) spin->setActive(true);
    if (auto* stop = spinStopButton.get()) stop->setActive(false);
}

// --- one spin --------------------------------------------------------------------------------

void MachineController::spinReel() {
    // A press while a spin is under way or its continuation is due is refused (the buttons
    // are disabled then; a direct call is refused alike).
    if (takesPress()) startSpin();
}

void MachineController::startSpin() {
    phase_ = SpinPhase::Reels;
    if (rules_.refill && balance() <= 0) refill();
    const bool freeSpin = freeSpinDue();
    if (!freeSpin) {
        const double b = balance();
        if (b < betAmount) betMax();
        reelSpeed = kNormalSpeed;
    }
    // What the press decides is one store transaction (one sync): the bet, the level
    // counter's step and the win the drawn stops pay.
    auto& store = world().store();
    store.transaction([&] {
        if (!freeSpin) {
            showBalance(storedBalance().debit(betAmount));
            if (auto* meterObject = levelInfo.get())
                if (auto* meter = meterObject->component<bv::LevelInfo>()) meter->updateLevel(betId);
        }
        decided_ = decideSpin();
    });
    for (int r = 0; r < 3; ++r) turnReel(r);
    startRoutine(endReel());
    disableButton();
    if (auto* ui = uiMgr.get()) setText(ui->winMultiText, "");
    if (rules_.spinClearsWin) setText(winText, "0");
    for (auto& symbol : animSymbol) {
        auto* o = symbol.get();
        if (!o) continue;
        if (rules_.spinClearsWin) world().tweens().killTarget(o->handle());
        o->setActive(false);
    }
    if (rules_.reelLights)
        if (auto* lights = reelLightManager.get()) {
            lights->big = false;
            lights->hideAllDiaSet();
        }
    if (auto* s = soundManager.get()) s->playSpinSound();
    ++totalSpin;
    if (auto* o = spinStreak.get(); o && o->image()) o->image()->fillAmount = static_cast<float>(totalSpin * 0.04);
}

void MachineController::turnReel(int reelIndex) {
    GameObject* r = reelObject(reelIndex);
    if (!r) return;
    if (auto* strips = reelStrips.get()) strips->setBlurred(reelIndex, true);
    // One endless loop from the loop top down: the reel's height is worked out from the
    // loop's start and speed when it is read (drawn or stopped), not stepped loop by loop.
    r->transform().localPosition.y = data_->loopTop;
    world()
        .tweens()
        .to(*r, TweenProperty::LocalY, kLoopBottom, reelSpeed)
        .speedBased()
        .ease(Ease::Linear)
        .loops(-1, LoopType::Restart)
        .id(TweenId::of(r->handle()));
}

Routine MachineController::endReel() {
    // Stops fall 0.7, 1.0 and 1.3 s after the start. Reel 3 must come last: its stop tests reel1Id
    // and reel2Id and leads on to the payout.
    co_await waitSeconds(0.7);
    stopSpin(0);
    co_await waitSeconds(0.3);
    stopSpin(1);
    co_await waitSeconds(0.3);
    stopSpin(2);
}

void MachineController::stopSpin(int reelIndex) {
    GameObject* r = reelObject(reelIndex);
    if (r) world().tweens().kill(TweenId::of(r->handle()));
    if (auto* strips = reelStrips.get()) strips->setBlurred(reelIndex, false);
    // The stop was drawn at the press; reel 3 settles once before a fast spin takes it again.
    const bool firstOfFastSpin = reelIndex == 2 && phase_ == SpinPhase::Reels && decided_ && decided_->fastSpin;
    const double k = !decided_ ? 0
                     : firstOfFastSpin ? decided_->reel3FirstStop
                                       : decided_->stops[static_cast<std::size_t>(reelIndex)];
    if (r) {
        auto& pos = r->transform().localPosition;
        const float rest = static_cast<float>(k) * kSymbolPitch;
        pos = {pos.x, rest - kSettleDrop, 0};
        world().tweens().to(*r, TweenProperty::LocalY, rest, kSettleSeconds).snap();
    }
    auto* sound = soundManager.get();
    const bool jackpot = isJackpot(*data_, reelIndex, k);
    switch (reelIndex) {
        case 0:
            reel1Id = k;
            if (jackpot) playJackpotLight(0);
            if (sound && (!rules_.reel1SoundOnlyOnJackpot || jackpot)) sound->playReelEndSound();
            break;
        case 1:
            reel2Id = k;
            if (jackpot) playJackpotLight(1);
            if (sound) sound->playReelEndSound();
            break;
        default:
            // Reels 1 and 2 may send reel 3 round fast: this draw is dropped and it stops later.
            if (firstOfFastSpin) {
                doFastSpin();
                return;
            }
            reel3Id = k;
            if (jackpot) playJackpotLight(2);
            if (sound) {
                sound->stopSpinSound();  // the last reel is still: the whirr ends with its thump
                sound->playReelEndSound();
            }
            afterReel3Stopped();
            break;
    }
}

void MachineController::afterReel3Stopped() {
    // Still counts as under way, so spinReel refuses new spins during the pause or nudge. Each
    // branch leads to checkPayout.
    phase_ = SpinPhase::Evaluation;
    switch (data_->afterReel3) {
        case AfterReel3::Paytable: checkPayout(); break;
        case AfterReel3::Routine: startRoutine(payoutRoutine()); break;
        case AfterReel3::Nudge: startRoutine(calculateNudge()); break;
    }
}

Routine MachineController::payoutRoutine() {
    co_await waitSeconds(0.3);
    checkPayout();
}

// --- lights and the fast spin ------------------------------------------------------------------

void MachineController::playJackpotLight(int reelIndex) {
    // Two yoyo passes of 0.2 s take the new light from 0 to full and back, hence the reset to 0
    // here.
    for (auto& light : jackpotLight) setAlpha(light, 0);
    const auto i = static_cast<std::size_t>(reelIndex);
    if (i < jackpotLight.size())
        if (auto* light = jackpotLight[i].get())
            world()
                .tweens()
                .to(*light, TweenProperty::Alpha, 1, 0.2)
                .loops(2, LoopType::Yoyo)
                .ease(Ease::Linear)
                .id(TweenId::of(light->handle()));
    if (auto* s = soundManager.get()) s->playLandSound();
    if (rules_.reelLights)
        if (auto* lights = reelLightManager.get()) lights->jackpotLight(reelName(reelIndex));
}

void MachineController::doFastSpin() {
    for (std::size_t i = 1; i < 3 && i < jackpotLight.size(); ++i)
        if (auto* light = jackpotLight[i].get()) world().tweens().kill(TweenId::of(light->handle()), true);
    for (auto& light : jackpotLight) setAlpha(light, 0);
    setAlpha(fastSpinLight, 0);
    phase_ = SpinPhase::FastSpin;
    reelSpeed = kFastSpeed;
    turnReel(2);
    startRoutine(stopFastSpin());
    if (auto* light = fastSpinLight.get())
        world().tweens().to(*light, TweenProperty::Alpha, 1, 0.1).loops(18, LoopType::Yoyo).ease(Ease::Linear);
    if (auto* s = soundManager.get()) s->playFastSpinSound();
    if (rules_.reelLights)
        if (auto* lights = reelLightManager.get()) lights->fastSpin();
}

Routine MachineController::stopFastSpin() {
    co_await waitSeconds(4);
    setAlpha(fastSpinLight, 0);
    // Makes a fresh draw for reel 3 with the same odds; the phase is now FastSpin, so this one is
    // kept.
    stopSpin(2);
    if (auto* s = soundManager.get()) s->playReelEndSound();
}

// --- the nudge pass ----------------------------------------------------------------------------

Routine MachineController::calculateNudge() {
    // Outlasts the 0.2 s settle, so the heights read below are true rest heights.
    co_await waitSeconds(0.4);
    double delay = 0;
    double* ids[] = {&reel1Id, &reel2Id, &reel3Id};
    for (int r = 0; r < 3; ++r) {
        double& id = *ids[r];
        const double to = nudgedStop(*data_, id);
        if (halfStepsOf(to) == halfStepsOf(id)) continue;
        if (GameObject* o = reelObject(r)) {
            // The move is the difference in stops: from 2.5 to 3 is 0.5 * 200 = 100 units up. id
            // must keep its old value until the target is worked out.
            const float from = o->transform().localPosition.y;
            world()
                .tweens()
                .to(*o, TweenProperty::LocalY, from + static_cast<float>(to - id) * kSymbolPitch, 0.5)
                .delay(delay);
        }
        id = to;
        if (auto* s = soundManager.get()) s->playNudgeSound();
        // Moves take turns: if all three reels move, they start at 0, 0.5 and 1 s.
        if (r < 2) delay += 0.5;
    }
    startRoutine(nudgeOver(delay));
}

Routine MachineController::nudgeOver(double nudgeDelay) {
    co_await waitSeconds(nudgeDelay + 0.2);
    checkPayout();
}

// --- spins without a press ---------------------------------------------------------------------

void MachineController::continueAfter(double seconds) {
    phase_ = SpinPhase::Continuing;
    startRoutine(checkAutoSpin(seconds));
}

Routine MachineController::checkAutoSpin(double seconds) {
    co_await waitSeconds(seconds);
    phase_ = SpinPhase::Idle;
    if (world().find("levelUpPop")) {
        stopAutoSpin();
        enableBtn();
    } else if (autoSpin) {
        startSpin();
        co_return;
    }
    if (freeSpinDue()) {
        // Behind the level-up popup, the bonus wheel or plinko the free spins wait; update()
        // continues again once they have closed. A coin burst that holds the buttons starts
        // the next free spin itself when it ends.
        if (freeSpinsHeld()) phase_ = SpinPhase::FreeSpinsWaiting;
        else if (!rules_.coinBurstHoldsButtons || !coinAnim.shown()) startSpin();
    } else {
        // Automatic spinning was stopped during the wait: the buttons come back, as they do
        // when it is stopped during a spin.
        enableBtn();
    }
}

bool MachineController::freeSpinsHeld() const {
    return world().find("levelUpPop") != nullptr || world().find("plinko") != nullptr || spinWheelGame.shown() ||
           spinWheelPop.shown();
}

bool MachineController::takesPress() const {
    return phase_ == SpinPhase::Idle || phase_ == SpinPhase::FreeSpinsWaiting;
}

bool MachineController::outcomePending() const {
    return phase_ == SpinPhase::Reels || phase_ == SpinPhase::FastSpin || phase_ == SpinPhase::Evaluation;
}

void MachineController::resumeHeldFreeSpins() {
    if (phase_ != SpinPhase::FreeSpinsWaiting || freeSpinsHeld()) return;
    continueAfter(kContinueSeconds);
}

}  // namespace bv
