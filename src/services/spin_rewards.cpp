/*
 * Keeps the free-spin count and the doubled-wins period, which share one timer panel and text, and
 * writes the win label from the current state. The period runs as a routine that steps the
 * remaining seconds down, while free spins drop only when takeFreeSpin is called.
 */
#include "services/spin_rewards.h"

#include <string>

#include "player/player_keys.h"
#include "services/countdown_text.h"
#include "runtime/object_edits.h"
#include "runtime/scene_fields.h"
#include "runtime/world.h"

namespace bv {

namespace {
/// The lowest stored box value that multiplies a win (1 and 0 mean none).
constexpr int kLowestMultiplier = 2;
}  // namespace

void SpinRewards::configure(const SceneFields& f) {
    timerPanel = f.object("timerPanel");
    timerText = f.object("timerText");
    multiValText = f.object("multiValText");
    watchBtn = f.object("watchBtn");
}

// Sets the count instead of adding to it: with 4 left, a grant of 15 leaves 15.
void SpinRewards::grantFreeSpins(int count) {
    setShown(timerPanel, true);
    freeSpins_ = count;
    setText(timerText, std::to_string(count) + " Spin");
}

void SpinRewards::startDoubleWins(double seconds) {
    setShown(timerPanel, true);
    // Two live countdowns would each take 1 from the same field every second, halving the period.
    stopRoutine(countdown_);
    doubleWinsLeft_ = seconds;
    countdown_ = startRoutine(countDownDoubleWins());
    setText(timerText, minutesSeconds(seconds));
    refreshLabel();
}

int SpinRewards::takeFreeSpin() {
    if (freeSpins_ <= 0) return 0;
    --freeSpins_;
    setText(timerText, std::to_string(freeSpins_) + " Spin");
    if (freeSpins_ == 0) setShown(timerPanel, false);
    return freeSpins_;
}

Routine SpinRewards::countDownDoubleWins() {
    while (doubleWinsLeft_ > 0) {
        co_await waitSeconds(1);
        // A fractional period runs on to the next whole second: 2.5 goes to 1.5, 0.5 and -0.5, and
        // is then set to 0.
        doubleWinsLeft_ -= 1;
        setText(timerText, minutesSeconds(doubleWinsLeft_));
        if (doubleWinsLeft_ <= 0) {
            doubleWinsLeft_ = 0;
            // Free spins use the same panel, so it stays up while some are left.
            setShown(timerPanel, freeSpins_ > 0);
            setInteractable(watchBtn, true);
            refreshLabel();
        }
    }
}

void SpinRewards::refreshLabel() {
    std::string label;
    if (readsMultiplierBox)
        if (const int box = world().store().getInt(keys::kMultiBoxVal, 0); box >= kLowestMultiplier)
            label = std::to_string(box) + "x";
    if (doubling()) label += label.empty() ? "2x" : " 2x";
    setText(multiValText, label);
}

}  // namespace bv
