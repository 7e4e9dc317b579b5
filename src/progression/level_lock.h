#pragma once
#include "runtime/component.h"
#include "runtime/refs.h"

namespace bv {

/// The lock over a lobby machine button: open (hidden, button usable) once the player's
/// level reaches the level written on it, closed (shown, button not usable) before.
class LevelLock : public Component {
public:
    void configure(const SceneFields& fields) override;
    void onEnable() override;

    /// The level that opens this machine.
    int levelNumber = 0;
    /// The machine button the lock guards.
    ObjectRef gameBtn;
    /// The text showing the required level.
    ObjectRef levelDisplay;
    /// When true the lock always opens.
    bool testing = false;
};

}  // namespace bv
