#pragma once
#include <string_view>

#include "runtime/component.h"
#include "runtime/refs.h"

namespace bv {

class AdManager;

/// The multiplier box: the player opens a box and draws a multiplier from 2 to 19, stored
/// under "multiBoxVal" for the next payout of a machine other than the flagship (whose win
/// tail consumes it and resets it to 1). The panel is a scene part; closing destroys it.
///
/// Scene fields: miniGamePop (the closed box), miniMultiplier (text inside the panel),
/// miniGameWinPop (the opened box), adManager (not called), machineMultiVal (the machine's
/// multiplier label: the same object as the registry's multiValText).
class MultiGame : public Component {
public:
    /// The smallest and largest multiplier the box can hold.
    static constexpr int kLowest = 2, kHighest = 19;

    ObjectRef miniGamePop, miniMultiplier, miniGameWinPop;
    CompRef<bv::AdManager> adManager;
    ObjectRef machineMultiVal;

    void configure(const SceneFields& fields) override;
    /// Hides the opened box until the player opens it.
    void start() override;
    Operation operation(std::string_view name) override;

    /// The box button: draw and store a multiplier (replacing any pending one) and show it.
    void openBox();
    /// The close button: destroy the panel's object.
    void closeMiniGame();
};

}  // namespace bv
