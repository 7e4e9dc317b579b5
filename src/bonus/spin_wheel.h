#pragma once
#include <array>
#include <optional>

#include "player/count_up.h"
#include "runtime/component.h"
#include "runtime/refs.h"

namespace bv {

class SpinWheelManager;

/// The bonus wheel panel: its lights, the spin button, the draw of one of twelve
/// segments and the four-second turn that ends on it; the prize goes to the manager.
class SpinWheel : public Component {
public:
    /// Prize of each segment, in credits.
    static constexpr std::array<int, 12> kWinArray{20000, 12000, 50000, 1000, 3000, 10000,
                                                   4000,  5000,  2000,  25000, 3000, 7000};
    /// Wheel angle (degrees) at which each segment sits under the pointer.
    static constexpr std::array<float, 12> kWinPos{12, 42, 72, 102, 132, 162, 192, 222, 252, 282, 312, 342};
    /// Whole turns the wheel makes before settling on the segment.
    static constexpr float kTurnDegrees = 1440;
    static constexpr double kTurnSeconds = 4.0;

    void configure(const SceneFields& fields) override;
    void start() override;
    void onEnable() override;
    void onDestroy() override;
    Operation operation(std::string_view name) override;

    /// The spin button: draw a segment and turn the wheel to it.
    void spinTheWheel();

    /// The segment drawn for the current spin.
    [[nodiscard]] int randomNo() const { return randomNo_; }

private:
    void makePayout();

    ObjectRef spinLight_, light1_, wheelInsideLight_, wheel_, spinWheelBtn_;
    ObjectRef spinSound_, spinSoundEnd_;
    ObjectRef openSound_;  ///< played each time the panel opens
    CompRef<SpinWheelManager> myScript_;
    int randomNo_ = 0;
    /// A prize drawn whose turn has not yet ended (not yet handed to the manager).
    /// The prize drawn, owed in the store from the draw until the manager takes it over.
    std::optional<OwedWin> drawn_;
};

}  // namespace bv
