// The machine controller's win presentation: the count-up and its end-of-count steps, the
// coin burst, the big-win overlay and the symbol highlight.
#include "bonus/plinko.h"
#include "machines/machine_controller.h"
#include "presentation/reel_strips.h"
#include "player/balance.h"
#include "player/number_format.h"
#include "presentation/reel_light_manager.h"
#include "progression/level_info.h"
#include "registry/ui_manager.h"
#include "runtime/object_search.h"
#include "runtime/world.h"
#include "services/ad_manager.h"
#include "services/leaderboard_manager.h"
#include "sound/sound_manager.h"

namespace bv {

namespace {
constexpr int kSpinsPerPlinko = 25;
constexpr double kCoinBurstSeconds = 4;
constexpr double kContinueSeconds = 0.5;  ///< from a count's end to the next automatic or free spin
}  // namespace

// --- the count-up ----------------------------------------------------------------------------

void MachineController::startCountWin(double amt, bool endsSpin) {
    // The count runs to the amount itself; what is owed and credited is its whole part.
    startRoutine(winCount.run(storedBalance(), amt, countSteps(amt, endsSpin)));
}

void MachineController::startCountWin(OwedWin owed, bool endsSpin) {
    if (owed.amount <= 0) {
        // Nothing won: nothing to count or credit. It ends when a count of nothing would, at
        // its first step, and as one does.
        if (endsSpin) phase_ = SpinPhase::Counting;
        startRoutine(endNothingWon(endsSpin));
        return;
    }
    startRoutine(winCount.run(storedBalance(), owed, countSteps(owed.amount, endsSpin)));
}

Routine MachineController::endNothingWon(bool endsSpin) {
    co_await waitSeconds(CountUp::kStepSeconds);
    winCount.countedNothing();
    countEnded(0, endsSpin, balance());
}

CountUp::Steps MachineController::countSteps(double amt, bool endsSpin) {
    if (endsSpin) phase_ = SpinPhase::Counting;
    CountUp::Steps steps;
    steps.step = [this](double running, double shown) {
        showBalance(shown);  // shown only; the win is credited at the end
        setBetArray();
        setText(winText, formatN0(running));
    };
    steps.end = [this, amt, endsSpin](double balance) { countEnded(amt, endsSpin, balance); };
    return steps;
}

void MachineController::countEnded(double amt, bool endsSpin, double balance) {
    showBalance(balance);
    if (endsSpin) phase_ = SpinPhase::Idle;
    endOfCount(amt);
    setBetArray();
    setText(winText, formatN0(winCount.running()));
}

void MachineController::endOfCount(double amt) {
    if (rules_.soundsBeforePlinko) {
        playWinEndSounds(amt);
        openPlinkoIfDue();
    } else {
        openPlinkoIfDue();
        playWinEndSounds(amt);
    }
    if (rules_.levelUpCheck)
        if (auto* meterObject = levelInfo.get())
            if (auto* meter = meterObject->component<bv::LevelInfo>()) {
                meter->uiMan = uiMgr;
                meter->openLevelUpPop();
            }
    auto* ads = adManager.get();
    // The offer never opens over the bonus wheel or its prize: it waits for a count after
    // the wheel has closed.
    const bool wheelOpen = spinWheelGame.shown() || spinWheelPop.shown();
    // Nor over a win overlay, whose amount it would hide.
    const auto shownChild = [this](std::string_view name) {
        const GameObject* o = gameObject().child(name);
        return o && o->activeInHierarchy() && !o->pendingDestroy();
    };
    const bool overlayOpen = shownChild("bigWin") || shownChild("awesomeWin");
    if (rules_.oneTimeOffer && nextOneTime && ads && ads->showOneTimePop && totalSpin >= 1 && !timerObj.shown() &&
        ads->videoIsReady && !wheelOpen && !overlayOpen) {
        if (auto* pop = ads->oneTimePop.get()) pop->setActive(true);
        stopAutoSpin();
        nextOneTime = false;
        nextOneTimeRunning = false;
        enableBtn();
    } else if (!takesPress()) {
        // A count beside a spin (a bonus coin's) ends during it, or while what follows it is
        // due: that spin's own steps decide what comes next.
    } else if (freeSpinDue() || (autoSpin && rules_.autoSpinWaits)) {
        continueAfter(kContinueSeconds);
    } else if (autoSpin) {
        startSpin();
    } else {
        enableBtn();
    }
}

void MachineController::openPlinkoIfDue() {
    if (totalSpin < kSpinsPerPlinko) return;
    // A count that ends while the panel is still open (its shade keeps a finger off the
    // reels, not every way in) opens no second one over it: the streak stays due instead.
    if (const GameObject* open = plinkoPanel_.get(); open && !open->pendingDestroy()) return;
    auto* ui = uiMgr.get();
    if (ui && world().hasTemplate(ui->multiGame)) {
        GameObject& panel = world().instantiate(ui->multiGame, gameObject());
        plinkoPanel_ = &panel;
        if (auto* p = findComponentBelow<Plinko>(panel)) {
            p->uiManager = uiMgr;
            p->leaderboard = CompRef<LeaderboardManager>::onObject(gameObject().child("leaderboardManager"));
        }
    }
    totalSpin = 0;
    stopAutoSpin();
}

void MachineController::playWinEndSounds(double amt) {
    // A count of nothing ends without a sound. For a real win the counting sound is stopped first,
    // so that it does not run on under the end sound.
    if (amt <= 0) return;
    auto* s = soundManager.get();
    if (!s) return;
    if (auto* source = s->winCountSound.get()) world().stopSound(*source);
    s->playWinCountEndSound();
}

// --- coin burst and overlays -----------------------------------------------------------------

void MachineController::createCoinAnim() {
    if (auto* coins = coinAnim.get()) coins->setActive(true);
    if (auto* s = soundManager.get()) s->playCoinSound();
    // Started even when there is no coin object, because under coinBurstHoldsButtons this routine
    // also moves the game on after the burst.
    startRoutine(closeCoinAnim());
    if (rules_.reelLights)
        if (auto* lights = reelLightManager.get()) {
            lights->big = true;
            lights->bigWin();
        }
}

Routine MachineController::closeCoinAnim() {
    co_await waitSeconds(kCoinBurstSeconds);
    if (auto* coins = coinAnim.get()) coins->setActive(false);
    // A burst that ends during the next spin (automatic spinning goes on under the coins)
    // leaves what follows to that spin.
    if (!rules_.coinBurstHoldsButtons || !takesPress()) co_return;
    if (freeSpinDue()) {
        if (freeSpinsHeld()) phase_ = SpinPhase::FreeSpinsWaiting;  // resumed when the popup or wheel closes
        else startSpin();
    } else {
        enableBtn();
    }
}

void MachineController::createBigWin() {
    // The draw alone picks the overlay, and the size of the win plays no part: kBigWinBelow or
    // more gives awesomeWin, less gives bigWin. The sound follows the same choice, even when the
    // template is missing.
    const bool awesome = world().random().range(0, 100) >= kBigWinBelow;
    const char* overlay = awesome ? "awesomeWin" : "bigWin";
    if (world().hasTemplate(overlay)) world().instantiate(overlay, gameObject());
    else world().log().warning(std::string("there is no overlay template \"") + overlay + "\"");
    if (auto* s = soundManager.get()) awesome ? s->playAwesomeWinSound() : s->playBigWinSound();
}

// --- the symbol highlight --------------------------------------------------------------------

void MachineController::animateReels(const SymbolHighlight& h) {
    const auto& ids = h.ids;
    if (world().log().wants(LogLevel::Info))
        world().log().info(std::to_string(ids[0]) + "<>" + std::to_string(ids[1]) + "<>" + std::to_string(ids[2]));
    // Reel 3 never lights the wheel symbol's picture.
    const bool active[] = {h.reels[0], h.reels[1], h.reels[2] && ids[2] != data_->wheelSymbolId};
    // animSymbol may hold fewer than three entries or empty ones. Those stay null here, and each
    // loop below skips them.
    std::array<GameObject*, 3> images{};
    for (std::size_t r = 0; r < 3 && r < animSymbol.size(); ++r) images[r] = animSymbol[r].get();
    for (std::size_t r = 0; r < 3; ++r) {
        GameObject* image = images[r];
        // A negative id means there is no symbol to show on that reel; its image keeps the sprite
        // it had.
        if (!image || !active[r] || ids[r] < 0) continue;
        image->setActive(true);
        if (auto* img = image->image()) {
            // The strips choose a sprite by reel and symbol. Without them the shared anim list is
            // indexed by symbol alone, and an id past its end leaves the sprite unchanged.
            if (const auto* strips = reelStrips.get())
                img->sprite = strips->highlightSprite(static_cast<int>(r), ids[r]);
            else if (static_cast<std::size_t>(ids[r]) < anim.size())
                img->sprite = anim[static_cast<std::size_t>(ids[r])];
            // Starts transparent, so that the tweens to alpha 1 have something to fade in from.
            img->color.a = 0;
        }
    }
    auto& tweens = world().tweens();
    // The first flash runs across the reels with delays of 0, 0.2 and 0.4 seconds. Both tween
    // loops take in the images of unlit reels too, so the repeat tied to reel 3 is set up even
    // when reel 3 is not lit.
    for (std::size_t r = 0; r < 3; ++r)
        if (images[r]) tweens.to(*images[r], TweenProperty::Alpha, 1, 0.2).loops(2, LoopType::Yoyo).delay(0.2 * static_cast<double>(r));
    for (std::size_t r = 0; r < 3; ++r) {
        if (!images[r]) continue;
        // One shared delay of 0.9 seconds makes the reels blink together after the staggered
        // flash.
        auto blink = tweens.to(*images[r], TweenProperty::Alpha, 1, 0.3).loops(4, LoopType::Yoyo).delay(0.9);
        if (r == 2 && rules_.highlightRepeats) {
            // The blink may end after the controller is gone, so it is looked up again then, and a
            // null result ends the repeat. The highlight is captured by value because the caller's
            // h may no longer exist.
            auto self = CompRef<MachineController>::onObject(&gameObject());
            blink.onComplete([self, h] {
                if (auto* c = self.get()) c->animateReels(h);
            });
        }
    }
}

}  // namespace bv
