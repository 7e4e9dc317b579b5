#pragma once
#include <string>

#include "player/count_up.h"
#include "runtime/component.h"
#include "runtime/refs.h"

namespace bv {

class UiManager;
class AdManager;

/// The level meter of a machine scene: advances the level counter ("diamond") at scene
/// start and at every paid spin, draws the counter as a share of 22 on the bar, and at the
/// flagship's count ends turns a counter above 22 into a level-up with its popup, whose
/// reward it pays by a count-up on the registry's credit and win texts. The bar is drawn full
/// at most; once full in a machine that never levels up, its caption names the one that does.
class LevelInfo : public Component {
public:
    /// Counter steps that make one level.
    static constexpr int kStepsPerLevel = 22;
    /// Reward per level reached, in credits.
    static constexpr int kRewardPerLevel = 100;

    void configure(const SceneFields& fields) override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;
    Operation operation(std::string_view name) override;

    /// One counter step (the argument is not used: every call adds exactly one).
    void updateLevel(int diamond);
    /// The level-up check: a counter above 22 gains one level and opens the popup.
    void openLevelUpPop();
    /// Pays a level-up reward through the count-up and removes the popup.
    void collectWin(int winAmount);
    /// The same for a reward the store owes already (the popup owes it when it opens).
    void collectOwed(OwedWin owed);

    /// The registry whose creditText and winText the count-up writes.
    CompRef<UiManager> uiMan;
    /// The advertising controller the popup's video button asks for a ladder raise.
    CompRef<bv::AdManager> adManager;

    /// The object under which popups are created: the one the scene names, else the
    /// meter's own parent; a meter at the top level of its scene puts its popups on a
    /// full-screen top-level layer ("levelUpLayer") made when first needed.
    [[nodiscard]] GameObject& parentObject();
    /// The object named `name` beside the meter: a direct child of the named parent, of the
    /// meter's parent, or a top-level object when the meter is one.
    [[nodiscard]] GameObject* besideMeter(std::string_view name) const;
    /// The running value of the reward count-up (0 when the scene loads, never reset).
    [[nodiscard]] double runningValue() const { return winCount_.running(); }

private:
    void bookUncredited();

    /// The caption over the bar: the scene's text, or where to level up once the bar is full
    /// in a scene that gains no levels.
    void showCaption(int counter);

    ObjectRef levelText_;
    ObjectRef levelBar_;
    ObjectRef caption_;
    std::string captionText_;
    ObjectRef levelUpPop_;
    std::string levelUpTemplate_ = "levelUpPop";
    ObjectRef prnt_;
    CountUp winCount_{"level"};
};

}  // namespace bv
