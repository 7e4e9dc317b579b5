#pragma once
#include <string_view>

namespace bv {

class World;

/// The scenes the game moves between. The splash is the start scene of every launch and
/// opens the flagship; the lobby is reached from a machine and opens the machines.
namespace sceneNames {
inline constexpr std::string_view kSplash = "splash";
inline constexpr std::string_view kFlagship = "machine2";
inline constexpr std::string_view kLobby = "lobby";
}  // namespace sceneNames

/// A machine scene's name contains "machine".
[[nodiscard]] bool isMachineScene(std::string_view name);

/// Load `name` at the end of this frame. A scene this build does not hold is logged and
/// nothing happens, so a move to a scene still missing leaves the player where they are.
/// Returns whether the move was made.
bool moveToScene(World& world, std::string_view name);

}  // namespace bv
