#pragma once
#include "runtime/component.h"
#include "runtime/refs.h"

namespace bv {

/// The rewards a machine's spins use, owned by the machine's scene (one per machine scene,
/// beside the registry) and the same on every machine: free spins (a spin that takes no bet)
/// and a period of doubled wins, both shown on the timer panel. The advertising controller only
/// grants them; the machine reads them when a spin is decided and spends a free spin at its
/// payout.
///
/// It also keeps the machine's multiplier label true: the label shows what applies to the
/// next win, the pending multiplier-box value on a machine that reads the box ("7x") and the
/// doubling while it runs ("2x"), both when both apply ("7x 2x"), nothing otherwise.
///
/// Scene fields: timerPanel (the timer panel), timerText (its text), multiValText (the label),
/// watchBtn (the video button, enabled again when the doubling ends).
class SpinRewards : public Component {
public:
    void configure(const SceneFields& fields) override;

    [[nodiscard]] int freeSpinsLeft() const { return freeSpins_; }
    /// Seconds of doubled wins left, counted down once a second of game time; 0 when none.
    [[nodiscard]] double doubleWinsSecondsLeft() const { return doubleWinsLeft_; }
    [[nodiscard]] bool doubling() const { return doubleWinsLeft_ > 0; }

    /// `count` free spins, shown on the timer panel as "N Spin".
    void grantFreeSpins(int count);
    /// Doubled wins for `seconds`, counted down on the timer panel, which hides at the end; a
    /// second grant restarts the period rather than running two countdowns.
    void startDoubleWins(double seconds);
    /// A free spin's payout spends one (none left: nothing happens). The panel shows what is
    /// left and hides when none is. Returns the spins left.
    int takeFreeSpin();

    /// Whether the machine's wins use the multiplier box (set by the machine when it starts).
    bool readsMultiplierBox = false;
    /// Shows on the label what applies to the next win (the stored box value, the doubling).
    void refreshLabel();

    ObjectRef timerPanel, timerText, multiValText, watchBtn;

private:
    Routine countDownDoubleWins();

    int freeSpins_ = 0;
    double doubleWinsLeft_ = 0;
    RoutineId countdown_{};
};

}  // namespace bv
