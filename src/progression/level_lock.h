#pragma once
#include "runtime/component.h"
#include "runtime/refs.h"

namespace bv {

/// The lock over a lobby machine button: open (hidden, button usable) once the player's
/// level reaches the level written on it, closed (shown, button not usable) before. A
/// closed lock answers a touch (`answer`): the machine's button shakes and a short message
/// says the level to reach.
class LevelLock : public Component {
public:
    void configure(const SceneFields& fields) override;
    void onEnable() override;
    Operation operation(std::string_view name) override;

    /// The shake and "Reach level N" for a while; a touch during one starts it again.
    void answer();

    /// The level that opens this machine.
    int levelNumber = 0;
    /// The machine button the lock guards.
    ObjectRef gameBtn;
    /// The text showing the required level.
    ObjectRef levelDisplay;
    /// When true the lock always opens.
    bool testing = false;
    /// scene: the text object shown for a while after a touch.
    ObjectRef message;

    /// How long the message stays, in seconds.
    static constexpr double kMessageSeconds = 1.6;

private:
    Routine hideMessage();
    float buttonHomeX_ = 0;
    bool homeKnown_ = false;
    RoutineId messageRoutine_{};
};

}  // namespace bv
