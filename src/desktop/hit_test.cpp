#include "desktop/hit_test.h"

#include "desktop/scene_walk.h"

namespace bv {

GameObject* hitTest(const World& world, const CanvasFit& fit, float px, float py) {
    GameObject* hit = nullptr;
    walkShown(world, fit, [&](GameObject& object, const Affine2& m, const PixelBox& clip) {
        const Button* b = object.button();
        if (!b || !b->interactable || !clip.contains(px, py)) return;
        if (rectContains(m, object.transform().size, {px, py})) hit = &object;
    });
    return hit;
}

}  // namespace bv
