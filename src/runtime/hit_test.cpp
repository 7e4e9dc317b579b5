/*
 * Finds the button under a pixel by walking the shown objects and letting each later match replace
 * the earlier one. The pressable test feeds an object's drawn centre back into that same search,
 * so its answer agrees with a real pointer there.
 */
#include "runtime/hit_test.h"

#include "runtime/modal_layers.h"
#include "runtime/scene_walk.h"

namespace bv {

GameObject* hitTest(const World& world, const CanvasFit& fit, float px, float py) {
    GameObject* hit = nullptr;
    walkShown(world, fit, [&](GameObject& object, const Affine2& m, const PixelBox& clip) {
        // Everything found so far lies under this layer.
        if (isOpenModal(object)) hit = nullptr;
        // Tested after the reset above, so a modal object that is itself a button can still be
        // hit.
        const Button* b = object.button();
        if (!b || !b->interactable || !clip.contains(px, py)) return;
        if (rectContains(m, object.transform().size, {px, py})) hit = &object;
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

bool pressableAtCentre(const World& world, const CanvasFit& fit, const GameObject& button) {
    const std::optional<Vec2> centre = pixelCentre(world, fit, button);
    return centre && hitTest(world, fit, centre->x, centre->y) == &button;
}

}  // namespace bv
