#pragma once
// Visiting the shown part of the scene tree in drawing order. Drawing, pointing and the
// modal layers all use this one order, so what is hit is what is seen, and what lies under
// a popup is what is drawn before it.
#include <optional>
#include <vector>

#include "runtime/canvas_space.h"
#include "runtime/game_object.h"
#include "runtime/world.h"

namespace bv {

namespace detail {
/// A subtree marked `onTop`, kept with the state its parent passed down until the rest is
/// walked.
template <class State>
struct Deferred {
    GameObject* object;
    State parent;
};

template <class State, class Enter>
void walkInOrder(GameObject& object, const State& parent, Enter& enter, std::vector<Deferred<State>>* deferred) {
    if (!object.activeSelf()) return;
    if (object.onTop && deferred) {
        deferred->push_back({&object, parent});
        return;
    }
    const std::optional<State> inner = enter(object, parent);
    if (!inner) return;
    for (const auto& child : object.children()) walkInOrder(*child, *inner, enter, deferred);
}
}  // namespace detail

/// Calls `enter(GameObject&, const State& parent) -> std::optional<State>` for every shown
/// object in drawing order: parents before children, earlier siblings first (so later
/// visits are on top); subtrees marked `onTop` come after all the rest, in the order they
/// were met (inside one of them the mark of a descendant changes nothing). What `enter`
/// returns is handed to the object's children; none skips them.
template <class State, class Enter>
void walkInDrawingOrder(const World& world, const State& root, Enter&& enter) {
    std::vector<detail::Deferred<State>> deferred;
    for (const auto& r : world.roots()) detail::walkInOrder(*r, root, enter, &deferred);
    std::vector<detail::Deferred<State>>* const noDeferring = nullptr;
    for (const auto& d : deferred) detail::walkInOrder(*d.object, d.parent, enter, noDeferring);
}

/// Calls `visit(GameObject&)` for every shown object in drawing order.
template <class Visit>
void walkShownInOrder(const World& world, Visit&& visit) {
    struct None {};
    walkInDrawingOrder(world, None{}, [&](GameObject& object, const None&) -> std::optional<None> {
        visit(object);
        return None{};
    });
}

/// Calls `visit(GameObject&, const Affine2& toPixels, const PixelBox& clip)` for every shown
/// object in drawing order, with its map to output pixels and the clip box its ancestors
/// impose.
template <class Visit>
void walkShown(const World& world, const CanvasFit& fit, Visit&& visit) {
    /// `moved`: how far (in layout units) the nearest anchored ancestor has been moved, which
    /// an anchored object undoes before moving by its own anchor.
    struct Placed {
        Affine2 map;
        PixelBox clip;
        Vec2 moved;
    };
    const Placed root{fit.canvasToPixels(), fit.canvasBox(), Vec2{0, 0}};
    walkInDrawingOrder(world, root, [&](GameObject& object, const Placed& parent) -> std::optional<Placed> {
        Affine2 m = objectMatrix(parent.map, object);
        Vec2 moved = parent.moved;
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
            visit(object, m * Affine2::scaling(s, s), parent.clip);
        } else {
            visit(object, m, parent.clip);
        }
        if (object.children().empty()) return std::nullopt;
        const PixelBox inner = object.clipChildren ? parent.clip.intersect(boundsOf(m, size)) : parent.clip;
        if (inner.empty()) return std::nullopt;
        return Placed{m, inner, moved};
    });
}

}  // namespace bv
