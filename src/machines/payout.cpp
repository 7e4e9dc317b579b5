// The machine controller's payout: the paytable evaluation, the bonus-wheel trigger and the
// two win tails (the flagship's with the rewarded 2x period and free spins, and the common
// one with the multiplier box).
#include <charconv>

#include "machines/machine_controller.h"
#include "player/player_keys.h"
#include "presentation/reel_light_manager.h"
#include "registry/ui_manager.h"
#include "runtime/world.h"
#include "services/ad_manager.h"
#include "shell/sound_manager.h"

namespace bv {

namespace {

/// A stop index as the platform's general number text: 1, 0.5, 6.5, -0.5.
std::string stopText(double stop) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, stop);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(stop);
}

}  // namespace

void MachineController::checkPayout() {
    if (world().log().wants(LogLevel::Info))
        world().log().info(stopText(reel1Id) + "<>" + stopText(reel2Id) + "<>" + stopText(reel3Id));
    const Evaluation e = evaluate(*data_, reel1Id, reel2Id, reel3Id);
    if (e.wheel) activateSpinWheel();
    if (e.coin) createCoinAnim();
    if (e.overlay) createBigWin();
    const double win = static_cast<double>(e.pays) * spinBet_;
    if (data_->tail == WinTail::Flagship) flagshipTail(win, e);
    else commonTail(win, e);
}

void MachineController::activateSpinWheel() {
    stopAutoSpin();
    if (auto* panel = spinWheelGame.get()) {
        panel->setActive(true);
        world().tweens().to(*panel, TweenProperty::LocalY, 0, 0.5).snap();
    }
    spinWheelActive = true;
    // With counted episodes the interstitial is loaded only for the episode that shows it.
    if (!rules_.wheelEpisodes || totalSpinWheel >= 2)
        if (auto* ads = adManager.get()) ads->loadInter();
}

void MachineController::flagshipTail(double win, const Evaluation& e) {
    auto* ads = adManager.get();
    auto* ui = uiMgr.get();
    const bool timerShown = timerObj.shown();
    bool rearmOffer = false;
    if (timerShown && ads && ads->doubleWinsSecondsLeft() > 0) {
        if (ui) setText(ui->multiValText, "2x");
        win *= 2;
    } else if (timerShown && ads && ads->freeSpinsLeft() >= 1) {
        // The last free spin hides the timer panel and arms the offer again.
        if (ads->takeFreeSpin() == 0) rearmOffer = true;
    } else {
        if (ui) setText(ui->multiValText, "");
        rearmOffer = true;
    }
    if (rearmOffer) startRoutine(nextOneTimeTimer());
    startCountWin(win);
    if (win < 1) return;
    if (auto* s = soundManager.get()) s->playWinCountSound();
    highlightWin(e);
    if (rules_.reelLights)
        if (auto* lights = reelLightManager.get()) {
            static constexpr const char* kReels[] = {"reel1", "reel2", "reel3"};
            for (std::size_t r = 0; r < 3; ++r)
                if (e.highlight[r]) lights->smallWin(kReels[r]);
        }
}

void MachineController::commonTail(double win, const Evaluation& e) {
    const bool timerShown = timerObj.shown();
    auto& store = world().store();
    // The multiplier is used up in the same transaction that owes the win it multiplies.
    store.transaction([&] {
        const int multiplier = store.getInt(keys::kMultiBoxVal, 0);
        if (multiplier >= 2) {
            win *= multiplier;
            if (auto* ui = uiMgr.get()) setText(ui->multiValText, "");
            store.setInt(keys::kMultiBoxVal, 1);
        }
        if (timerShown) win *= 2;
        startCountWin(win);
    });
    if (win < 1) return;
    if (auto* s = soundManager.get()) s->playWinCountSound();
    highlightWin(e);
}

void MachineController::highlightWin(const Evaluation& e) {
    animateReels({.ids = e.ids, .reels = e.highlight});
}

Routine MachineController::nextOneTimeTimer() {
    if (nextOneTimeRunning) co_return;
    nextOneTimeRunning = true;
    co_await waitSeconds(0.1);
    nextOneTime = true;
}

}  // namespace bv
