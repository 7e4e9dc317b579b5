#include "desktop/hit_test.h"

#include "desktop/scene_walk.h"

namespace bv {

namespace {
/// An image that is not drawn at all (`visible` off) is not there for the pointer either;
/// a fully transparent one still is, so a clear backdrop can catch presses.
bool blocks(const GameObject& object) {
    const Image* image = object.image();
    return image && image->blocksPointer && image->visible;
}
}  // namespace

GameObject* hitTest(const World& world, const CanvasFit& fit, float px, float py) {
    GameObject* hit = nullptr;
    walkShown(world, fit, [&](GameObject& object, const Affine2& m, const PixelBox& clip) {
        const Button* b = object.button();
        const bool button = b && b->interactable;
        if ((!button && !blocks(object)) || !clip.contains(px, py)) return;
        if (!rectContains(m, object.transform().size, {px, py})) return;
        // Everything found so far lies below this object.
        hit = button ? &object : nullptr;
    });
    return hit;
}

std::optional<Vec2> pixelCentre(const World& world, const CanvasFit& fit, const GameObject& object) {
    std::optional<Vec2> centre;
    walkShown(world, fit, [&](GameObject& o, const Affine2& m, const PixelBox&) {
        if (&o == &object) centre = m.apply({0, 0});
    });
    return centre;
}

}  // namespace bv
