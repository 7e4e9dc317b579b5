#pragma once
#include <optional>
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

    /// What a level-up gives, decided with the level itself: the reward (owed from then on)
    /// and, past ten million, the raised top bet (stored then).
    struct Gain {
        int level = 0;
        int reward = 0;
        OwedWin owed;
        bool tenMillion = false;
        std::optional<int> raisedTo;  ///< empty: no raise (before ten million, or no ladder)
    };
    /// Owes the stored level's reward and stores the ladder's raise, in one store
    /// transaction (or in the caller's, which the level-up's own is).
    [[nodiscard]] static Gain decide(World& world);
    /// Hands the popup the gain its level-up decided (before the popup starts).
    void show(const Gain& gain) { gain_ = gain; }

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
    /// The level-up's gain; its reward is owed in the store until it is paid.
    std::optional<Gain> gain_;
    bool paid_ = false;
};

}  // namespace bv
