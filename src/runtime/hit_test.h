#pragma once
#include <optional>

#include "runtime/canvas_space.h"

namespace bv {

class GameObject;
class World;

/// The topmost shown, interactable button whose rectangle (under its full transform, inside
/// the clip of its ancestors) holds the pixel point of an output drawn with `fit`; null when
/// there is none. Topmost is the one drawn last. A shown modal layer hides every button drawn
/// before it, wherever the point is (runtime/modal_layers.h); buttons inside it and drawn
/// after it are still found. Every front end and the driver point through this.
GameObject* hitTest(const World& world, const CanvasFit& fit, float px, float py);

/// The centre of the object's rectangle in output pixels as it is drawn; none when the
/// object is not shown.
std::optional<Vec2> pixelCentre(const World& world, const CanvasFit& fit, const GameObject& object);

/// Whether a pointer at the centre of `button` as drawn presses it: it is shown and
/// interactable, and nothing (no modal layer, no other button) covers it there.
bool pressableAtCentre(const World& world, const CanvasFit& fit, const GameObject& button);

}  // namespace bv
