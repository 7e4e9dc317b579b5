#pragma once
#include <algorithm>
// The geometry shared by the renderer and the pointer: 2D affine maps from an object's
// local space to the canvas, and the fit of the portrait canvas into the output in pixels.
#include "runtime/game_object.h"
#include "runtime/geometry.h"

namespace bv {

/// Width and height of the layout canvas in layout units (origin at its centre, y up).
inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;

/// x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    [[nodiscard]] Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The linear part only (a direction or an extent).
    [[nodiscard]] Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// `this` after `inner`: first inner, then this.
    [[nodiscard]] Affine2 operator*(const Affine2& inner) const;
    /// The inverse map; false when the map squashes the plane (a zero scale).
    [[nodiscard]] bool invert(Affine2& out) const;

    static Affine2 translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine2 scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    /// Counter-clockwise in a y-up space.
    static Affine2 rotationDegrees(float degrees);
};

/// The object's own placement in its parent: translate, then rotate, then scale.
Affine2 localMatrix(const Transform& t);

/// Scale applied to a button while it is held down (it sinks a little).
inline constexpr float kPressedScale = 0.95f;

/// The map from an object's space to the canvas given its parent's map, including the
/// pressed look of a held button, so drawing and pointing agree.
Affine2 objectMatrix(const Affine2& parent, const GameObject& object);

/// An axis-aligned box in pixels (x right, y down).
struct PixelBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    [[nodiscard]] bool empty() const { return x1 <= x0 || y1 <= y0; }
    [[nodiscard]] bool contains(float x, float y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    [[nodiscard]] PixelBox intersect(const PixelBox& o) const;
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

/// The box around an object's rectangle (size centred on its origin) under `m`.
PixelBox boundsOf(const Affine2& m, Vec2 size);

/// Whether a pixel point lies inside the object's rectangle under `m` (any rotation).
bool rectContains(const Affine2& m, Vec2 size, Vec2 point);

/// The canvas shown on an output of `width` x `height` pixels as a phone of that shape shows
/// it: the largest scale that shows the whole 1080 x 1920 layout, centred, and on a taller
/// (or wider) output more of the layout's height (or width) around it. Objects with an
/// anchor keep to that point of the visible screen; an object the size of the whole layout
/// (a background, a popup's shade) is drawn over all of it.
struct CanvasFit {
    int outputWidth = 0, outputHeight = 0;
    float scale = 1;  ///< pixels per layout unit
    /// The layout units the output shows (at least 1080 x 1920).
    [[nodiscard]] float visibleWidth() const { return scale > 0 ? static_cast<float>(outputWidth) / scale : kCanvasWidth; }
    [[nodiscard]] float visibleHeight() const { return scale > 0 ? static_cast<float>(outputHeight) / scale : kCanvasHeight; }
    /// How far an object anchored at `anchor` moves from its layout place, in layout units.
    [[nodiscard]] Vec2 anchorOffset(Vec2 anchor) const {
        return {(anchor.x - 0.5f) * (visibleWidth() - kCanvasWidth), (anchor.y - 0.5f) * (visibleHeight() - kCanvasHeight)};
    }
    /// The factor that makes a layout-sized object cover the visible screen.
    [[nodiscard]] float coverScale() const {
        return std::max(visibleWidth() / kCanvasWidth, visibleHeight() / kCanvasHeight);
    }

    static CanvasFit forOutput(int width, int height);
    /// Canvas units (y up, origin at the centre) to output pixels (y down, origin top left).
    [[nodiscard]] Affine2 canvasToPixels() const;
    /// The visible area in pixels: the whole output.
    [[nodiscard]] PixelBox canvasBox() const;
};

}  // namespace bv
