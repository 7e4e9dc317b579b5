#pragma once
// Visiting the shown part of the scene tree in drawing order, with each object's map to
// output pixels and the clip box its ancestors impose. Drawing and pointing both use it,
// so what is hit is what is seen.
#include "desktop/canvas_space.h"
#include "runtime/game_object.h"
#include "runtime/world.h"

namespace bv {

namespace detail {
template <class Visit>
void walkObject(GameObject& object, const Affine2& parent, const PixelBox& clip, Visit& visit) {
    if (!object.activeSelf()) return;
    const Affine2 m = objectMatrix(parent, object);
    visit(object, m, clip);
    if (object.children().empty()) return;
    const PixelBox inner = object.clipChildren ? clip.intersect(boundsOf(m, object.transform().size)) : clip;
    if (inner.empty()) return;
    for (const auto& child : object.children()) walkObject(*child, m, inner, visit);
}
}  // namespace detail

/// Calls `visit(GameObject&, const Affine2& toPixels, const PixelBox& clip)` for every shown
/// object, parents before children, earlier siblings first (so later visits are on top).
template <class Visit>
void walkShown(const World& world, const CanvasFit& fit, Visit&& visit) {
    const Affine2 root = fit.canvasToPixels();
    const PixelBox clip = fit.canvasBox();
    for (const auto& r : world.roots()) detail::walkObject(*r, root, clip, visit);
}

}  // namespace bv
