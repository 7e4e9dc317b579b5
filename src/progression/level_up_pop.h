#pragma once
#include <string>
#include <vector>

#include "player/count_up.h"
#include "runtime/component.h"
#include "runtime/refs.h"

namespace bv {

class LevelInfo;

/// The popup of a level-up: shows the new level and its reward, and in the layout for
/// players who have reached ten million raises the flagship's top bet by 3,000 at once.
/// Either button pays the reward through the level meter and closes the popup; the video
/// button also asks for a rewarded video that raises the top bet further. The popup's own
/// `sound` (an object carrying an audio source) plays when it shows.
class LevelUpPop : public Component {
public:
    /// Raise of the top bet at each level-up once "10Million" holds "true".
    static constexpr int kLadderRaise = 3000;

    void configure(const SceneFields& fields) override;
    void start() override;
    void onDestroy() override;
    Operation operation(std::string_view name) override;

    /// The thanks button: pay the reward and close.
    void collectWin();
    /// The video button: ask for the max-bet video, then pay and close as collectWin does.
    void watchVideoForMaxBet();

    /// Where the level meter and the registry are found (given by the meter at creation).
    ObjectRef prnt;
    CompRef<LevelInfo> lvlInfo;

    /// The top bet this level-up raised the ladder to (0 before ten million).
    [[nodiscard]] int newMaxBet() const { return newMaxBet_; }

private:
    void findLevelInfo();
    void pay();
    [[nodiscard]] int storedReward() const;

    ObjectRef thanksBtn_, levelText_, scoreText_, maxBet_, after10_, before10_, sound_;
    /// Names the machines the new level opened in the lobby; empty when it opened none.
    ObjectRef opened_;
    int newMaxBet_ = 0;
    int reward_ = 0;
    /// The reward, owed in the store from the moment the popup opens until it is paid.
    OwedWin owed_;
    bool paid_ = false;
};

}  // namespace bv
