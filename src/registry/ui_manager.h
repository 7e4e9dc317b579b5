#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "player/count_up.h"
#include "runtime/component.h"
#include "runtime/refs.h"

namespace bv {

/// The scene registry of a machine scene: the references the machine controller copies when
/// the scene starts and that the bonus panels, the level meter, the screen fitting and the
/// ad controller read. It sits below all of them (it includes no other game folder but the
/// player's), so any of them may read it. It also runs a count-up of its own (`collectWin`),
/// through which the plinko panel pays, and logs how long the scene was open.
class UiManager : public Component {
public:
    // --- references set in the scene ----------------------------------------------------
    ObjectRef betText, creditText, winText;
    std::vector<ObjectRef> reel;          ///< reel1, reel2, reel3
    std::vector<ObjectRef> jackpotLight;  ///< one per reel
    ObjectRef fastSpinLight;
    ObjectRef spinBtn, betMaxBtn, betOneBtn, betMinusBtn;
    std::vector<ObjectRef> animSymbol;  ///< one highlight image per reel
    ObjectRef levelInfo, spinWheelGame, spinWheelPop;
    ObjectRef spinStopButton;
    std::string menu;  ///< template of the settings menu
    ObjectRef adManager;  ///< the object carrying the scene's adManager
    ObjectRef timerObj;
    ObjectRef soundManager;  ///< the object carrying the scene's soundManager
    std::string multiGame;   ///< template of the plinko panel
    ObjectRef multiValText;
    ObjectRef winMultiText;  ///< beside the win: what multiplied it ("×7"), empty otherwise

    /// Start the registry's count-up toward `amt`; at its end the whole part of `amt` is
    /// credited and the spin and bet buttons are given back (see giveButtonsBackBy).
    void collectWin(double amt);
    /// The same for a win the store owes already (`owed`, the whole part of `amt`, as a
    /// plinko pocket is owed from its drop).
    void collectOwed(OwedWin owed, double amt);
    /// The machine's own rule for giving its spin and bet buttons back (never while one of
    /// its spins turns or counts: a bet raised then would not be the bet that was taken).
    /// Without one, the count's end makes the four buttons interactable itself.
    void giveButtonsBackBy(std::function<void()> rule) { buttonsBack_ = std::move(rule); }

    void configure(const SceneFields& fields) override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;
    Operation operation(std::string_view name) override;

    /// The count-up's running value (0 when the scene loads, never reset).
    [[nodiscard]] double runningWin() const { return winCount_.running(); }

private:
    void giveButtonsBack();

    CountUp winCount_{"registry"};
    std::function<void()> buttonsBack_;
    std::chrono::sys_time<std::chrono::microseconds> startTime_{}, endTime_{};
    bool spanLogged_ = false;
};

}  // namespace bv
