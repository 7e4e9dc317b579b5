// The machine controller's payout: the paytable evaluation, the bonus-wheel trigger and the
// two win tails (the flagship's with the rewarded 2x period and free spins, and the common
// one with the multiplier box).
#include <charconv>

#include "machines/machine_controller.h"
#include "machine_data/reel_rules.h"
#include "player/player_keys.h"
#include "presentation/reel_light_manager.h"
#include "registry/ui_manager.h"
#include "runtime/world.h"
#include "services/ad_manager.h"
#include "services/spin_rewards.h"
#include "sound/sound_manager.h"

namespace bv {

namespace {

/// A stop index as the platform's general number text: 1, 0.5, 6.5, -0.5.
std::string stopText(double stop) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, stop);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(stop);
}

}  // namespace

DecidedSpin MachineController::decideSpin() {
    // The draws come in the order the reels used to make them as they stopped (odds,
    // symbolOdd, reels 1 to 3, and reel 3 again after a fast spin), so a seed or a rigged
    // queue deals the same spin.
    Random& random = world().random();
    odds = random.range(0, 100);
    symbolOdd = random.range(0, 100);
    const DrawRange range = stopDrawRange(*data_);
    const auto stopOf = [&](int reelIndex) {
        return reelStop(*data_, reelIndex, random.range(range.min, range.maxExclusive), odds, symbolOdd);
    };
    DecidedSpin spin;
    for (int r = 0; r < 3; ++r) spin.stops[static_cast<std::size_t>(r)] = stopOf(r);
    spin.fastSpin = fastSpinDue(*data_, spin.stops[0], spin.stops[1]);
    if (spin.fastSpin) {
        spin.reel3FirstStop = spin.stops[2];
        spin.stops[2] = stopOf(2);
    }
    spin.evaluation = evaluate(*data_, spin.stops[0], spin.stops[1], spin.stops[2]);

    double win = static_cast<double>(spin.evaluation.pays) * betAmount;
    auto& store = world().store();
    if (data_->tail == WinTail::Common) {
        // The multiplier is used up in the transaction that owes the win it multiplies.
        const int multiplier = store.getInt(keys::kMultiBoxVal, 0);
        if (multiplier >= 2) {
            win *= multiplier;
            spin.boxMultiplier = multiplier;
            store.setInt(keys::kMultiBoxVal, 1);
        }
    }
    // The spin rewards are the same on every machine: the 2x period doubles, and otherwise a
    // free spin (one that took no bet) is counted down at the payout.
    if (const auto* rewards = spinRewards.get(); rewards && rewards->doubling()) {
        spin.boost = DecidedSpin::Boost::Doubled;
        win *= 2;
    } else if (freeSpinDue()) {
        spin.boost = DecidedSpin::Boost::FreeSpin;
    }
    spin.owed = oweWin(store, winCount.source(), win);
    return spin;
}

void MachineController::checkPayout() {
    if (world().log().wants(LogLevel::Info))
        world().log().info(stopText(reel1Id) + "<>" + stopText(reel2Id) + "<>" + stopText(reel3Id));
    if (!decided_) return;
    const DecidedSpin spin = *decided_;
    decided_.reset();  // from here the count holds the win
    const Evaluation& e = spin.evaluation;
    if (e.wheel) activateSpinWheel();
    if (e.coin) createCoinAnim();
    if (e.overlay) createBigWin();
    if (data_->tail == WinTail::Flagship) flagshipTail(spin);
    else commonTail(spin);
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

bool MachineController::spendRewards(const DecidedSpin& spin) {
    auto* rewards = spinRewards.get();
    if (!rewards) return false;
    const bool last = spin.boost == DecidedSpin::Boost::FreeSpin && rewards->takeFreeSpin() == 0;
    rewards->refreshLabel();
    showWinMultiplier(spin);
    return last;
}

void MachineController::showWinMultiplier(const DecidedSpin& spin) {
    const int factor = spin.boxMultiplier * (spin.boost == DecidedSpin::Boost::Doubled ? 2 : 1);
    if (auto* ui = uiMgr.get()) setText(ui->winMultiText, factor > 1 ? "\u00d7" + std::to_string(factor) : "");
}

void MachineController::flagshipTail(const DecidedSpin& spin) {
    // The last free spin (the panel hides) and a spin without rewards arm the offer again.
    const bool lastFreeSpin = spendRewards(spin);
    if (lastFreeSpin || spin.boost == DecidedSpin::Boost::None) startRoutine(nextOneTimeTimer());
    startCountWin(spin.owed);
    if (spin.owed.amount < 1) return;
    const Evaluation& e = spin.evaluation;
    if (auto* s = soundManager.get()) s->playWinCountSound();
    highlightWin(e);
    if (rules_.reelLights)
        if (auto* lights = reelLightManager.get()) {
            static constexpr const char* kReels[] = {"reel1", "reel2", "reel3"};
            for (std::size_t r = 0; r < 3; ++r)
                if (e.highlight[r]) lights->smallWin(kReels[r]);
        }
}

void MachineController::commonTail(const DecidedSpin& spin) {
    spendRewards(spin);
    startCountWin(spin.owed);
    if (spin.owed.amount < 1) return;
    if (auto* s = soundManager.get()) s->playWinCountSound();
    highlightWin(spin.evaluation);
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
