#pragma once
#include <optional>

#include "player/count_up.h"
#include "runtime/component.h"
#include "runtime/refs.h"

namespace bv {

class UiManager;
class SoundManager;

/// The payment side of the bonus wheel: slides the panel away after a spin, counts the
/// prize up on the result popup and, when the popup's button is pressed, credits it with
/// the win count-up. A prize drawn but not yet credited when the scene goes is credited then.
class SpinWheelManager : public Component {
public:
    /// Local height at which the panel rests out of view.
    static constexpr float kPanelOutY = 874;

    void configure(const SceneFields& fields) override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;
    Operation operation(std::string_view name) override;

    /// Called by the wheel with the prize when its turn has ended.
    void makePayout(int bonusWon);
    /// The same for a prize the store owes already (the wheel owes it when it is drawn).
    void makePayout(OwedWin prize);
    /// The result popup's button: credit the prize.
    void removeSpinPop();

    /// The prize of the last wheel spin, kept until it is paid.
    [[nodiscard]] int spinBonus() const { return spinBonus_; }
    /// The running value of the payment count-up (0 when the scene loads, never reset).
    [[nodiscard]] double runningValue() const { return winCount_.running(); }

private:
    void removeSpinGame(int bonusWon);
    Routine countSpinWin(double initVal, double endVal);
    [[nodiscard]] GameObject* resultPopup() const;
    void bookUnpaid();

    ObjectRef spinWheelGame_, spinWheelPop_, spinWin_, creditText_, winText_;
    CompRef<bv::UiManager> uiManager_;
    CompRef<bv::SoundManager> soundManager_;
    int spinBonus_ = 0;
    CountUp winCount_{"wheel"};
    /// The prize handed over by the wheel whose payment has not started.
    std::optional<OwedWin> owed_;
};

}  // namespace bv
