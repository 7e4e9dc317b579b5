#pragma once
#include <string_view>

namespace bv {

class GameObject;
class World;

/// The shown object named `name` when its button is interactable; null otherwise.
[[nodiscard]] GameObject* interactableButton(World& world, std::string_view name);

/// Presses and releases `button` as a player would, then runs a frame of no time so that
/// the press takes effect now.
void pressButton(World& world, GameObject& button);

}  // namespace bv
