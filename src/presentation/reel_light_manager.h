#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "runtime/component.h"
#include "runtime/refs.h"

namespace bv {

/// The flagship's diamond light columns around the reels. `diaSet1` stands left of reel 1,
/// `diaSet2` between reels 1 and 2, `diaSet3` between reels 2 and 3, `diaSet4` right of
/// reel 3; every column holds as many lights (UI images) as `diaSet1`. The flags record
/// which effect owns the lights, so that a jackpot flash does not switch off a win show.
class ReelLightManager : public Component {
public:
    void configure(const SceneFields& fields) override;
    void start() override;

    /// Lights off: hide every light, kill its tweens, make it opaque white; stop the big-win
    /// pattern and clear the effect flags (`big` keeps its value).
    void hideAllDiaSet();
    /// Show the two columns framing "reel1", "reel2" or "reel3"; off again after 0.5 s
    /// unless a win or the fast spin has taken the lights over meanwhile.
    void jackpotLight(const std::string& reelId);
    /// Blink the two columns framing the reel (0.5 s fades, 40 in all); nothing while `big`.
    void smallWin(const std::string& reelId);
    /// Start the big-win pattern: the columns light up one by one, flash, and repeat every 2.1 s.
    void bigWin();
    /// Columns 3 and 4 blink in counter-phase while reel 3 spins fast; all off when done.
    void fastSpin();

    /// A big win is being celebrated (set by the machine).
    bool big = false;

    std::vector<ObjectRef> diaSet1, diaSet2, diaSet3, diaSet4;

    [[nodiscard]] bool bigWinRunning() const { return bigWinRunning_; }
    [[nodiscard]] bool smallWinRunning() const { return smallWinRunning_; }
    [[nodiscard]] bool fastSpinRunning() const { return fastSpinRunning_; }

private:
    Routine hideAllSet();
    Routine bigWinAnim();
    /// The two columns framing a reel by its name; empty for any other name.
    std::vector<std::vector<ObjectRef>*> framing(std::string_view reelId);
    std::vector<std::vector<ObjectRef>*> allSets() { return {&diaSet1, &diaSet2, &diaSet3, &diaSet4}; }

    RoutineId bigWinRoutine_{};
    bool bigWinRunning_ = false;
    bool smallWinRunning_ = false;
    bool fastSpinRunning_ = false;
    /// A light may be shown, fading or tinted: set by everything that shows one, cleared by
    /// hideAllDiaSet. True at first, so the first hiding walks what the scene shows.
    bool lit_ = true;
};

}  // namespace bv
