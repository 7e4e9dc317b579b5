#pragma once
#include <string_view>

#include "runtime/component.h"
#include "runtime/refs.h"

namespace bv {

class LeaderboardManager;

/// The settings menu, created from a template by whoever opens it (a machine, the lobby, the
/// plinko panel) and destroyed when closed. Shows and flips the stored sound and notification
/// switches and opens the leaderboard.
class Menu : public Component {
public:
    void configure(const SceneFields& fields) override;
    /// Shows the switch faces that match the stored switches.
    void onEnable() override;
    /// The back key closes the menu.
    void update() override;
    Operation operation(std::string_view name) override;

    void toggleSound();
    void toggleNotification();
    /// Close: destroys the menu object.
    void removeMenu();
    void openLeaderBoard();

    /// The menu's own switch faces.
    ObjectRef soundOn, soundOff, notificationOn, notificationOff;
    /// The opener's own sound buttons; absent when the lobby opens the menu.
    ObjectRef machineSoundOn, machineSoundOff;
    /// Set by the opener; absent means the leaderboard button does nothing.
    CompRef<bv::LeaderboardManager> leaderboardManager;
};

}  // namespace bv
