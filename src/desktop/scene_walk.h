#pragma once
// Visiting the shown part of the scene tree in drawing order, with each object's map to
// output pixels and the clip box its ancestors impose. Drawing and pointing both use it,
// so what is hit is what is seen.
#include <vector>

#include "desktop/canvas_space.h"
#include "runtime/game_object.h"
#include "runtime/world.h"

namespace bv {

namespace detail {
/// A subtree marked `onTop`, kept with its parent's map, clip and anchor move until the rest
/// is walked.
struct Deferred {
    GameObject* object;
    Affine2 parent;
    PixelBox clip;
    Vec2 moved;
};

/// `moved`: how far (in layout units) the nearest anchored ancestor has been moved, which an
/// anchored object undoes before moving by its own anchor.
template <class Visit>
void walkObject(GameObject& object, const Affine2& parent, const PixelBox& clip, const CanvasFit& fit, Vec2 moved,
                Visit& visit, std::vector<Deferred>* deferred) {
    if (!object.activeSelf()) return;
    if (object.onTop && deferred) {
        deferred->push_back({&object, parent, clip, moved});
        return;
    }
    Affine2 m = objectMatrix(parent, object);
    if (object.anchor) {
        const Vec2 own = fit.anchorOffset(*object.anchor);
        const Vec2 d{own.x - moved.x, own.y - moved.y};
        m = Affine2::translation(d.x * fit.scale, -d.y * fit.scale) * m;
        moved = own;
    }
    const Vec2 size = object.transform().size;
    if (size.x == kCanvasWidth && size.y == kCanvasHeight) {
        // A layer as large as the layout stands for the whole screen.
        const float s = fit.coverScale();
        visit(object, m * Affine2::scaling(s, s), clip);
    } else {
        visit(object, m, clip);
    }
    if (object.children().empty()) return;
    const PixelBox inner = object.clipChildren ? clip.intersect(boundsOf(m, size)) : clip;
    if (inner.empty()) return;
    for (const auto& child : object.children()) walkObject(*child, m, inner, fit, moved, visit, deferred);
}
}  // namespace detail

/// Calls `visit(GameObject&, const Affine2& toPixels, const PixelBox& clip)` for every shown
/// object, parents before children, earlier siblings first (so later visits are on top);
/// subtrees marked `onTop` come after all the rest, in the order they were met (inside one
/// of them the mark of a descendant changes nothing).
template <class Visit>
void walkShown(const World& world, const CanvasFit& fit, Visit&& visit) {
    const Affine2 root = fit.canvasToPixels();
    const PixelBox clip = fit.canvasBox();
    std::vector<detail::Deferred> deferred;
    for (const auto& r : world.roots()) detail::walkObject(*r, root, clip, fit, Vec2{0, 0}, visit, &deferred);
    for (const auto& d : deferred) detail::walkObject(*d.object, d.parent, d.clip, fit, d.moved, visit, nullptr);
}

}  // namespace bv
