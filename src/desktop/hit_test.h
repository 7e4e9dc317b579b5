#pragma once
#include <optional>

#include "desktop/canvas_space.h"

namespace bv {

class GameObject;
class World;

/// The topmost shown, interactable button whose rectangle (under its full transform, inside
/// the clip of its ancestors) holds the pixel point; null when there is none. Topmost is the
/// one drawn last. A shown image that blocks the pointer (a popup's backdrop) and holds the
/// point hides every button drawn before it; buttons drawn after it are still found.
GameObject* hitTest(const World& world, const CanvasFit& fit, float px, float py);

/// The centre of the object's rectangle in output pixels as it is drawn; none when the
/// object is not shown.
std::optional<Vec2> pixelCentre(const World& world, const CanvasFit& fit, const GameObject& object);

}  // namespace bv
