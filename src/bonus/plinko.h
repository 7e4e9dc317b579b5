#pragma once
#include "runtime/component.h"
#include "runtime/refs.h"

namespace bv {

class uiManager;
class leaderboardManager;

/// The plinko panel that a machine opens every 25 spins. The machine hands it the scene's
/// registry (through whose count-up the panel pays) and the leaderboard controller.
class plinko : public Component {
public:
    /// The machine's registry (named so because a member may not take its class's name).
    CompRef<uiManager> uiManager_;
    CompRef<leaderboardManager> leaderboard;

    void configure(const SceneFields& fields) override;
};

}  // namespace bv
