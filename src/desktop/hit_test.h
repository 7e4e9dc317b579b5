#pragma once
#include "desktop/canvas_space.h"

namespace bv {

class GameObject;
class World;

/// The topmost shown, interactable button whose rectangle (under its full transform, inside
/// the clip of its ancestors) holds the pixel point; null when there is none. Topmost is the
/// one drawn last.
GameObject* hitTest(const World& world, const CanvasFit& fit, float px, float py);

}  // namespace bv
