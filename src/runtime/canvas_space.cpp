/*
 * Builds and applies the 2D maps that carry an object from its own space through its parents to
 * the canvas and on to output pixels. Local maps are multiplied onto the parent's, and the
 * resulting map serves both to find an object's bounds and to test a point against it. The order
 * of each product matters, since the right-hand map acts first.
 */
#include "runtime/canvas_space.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bv {

// For example, translation(10, 0) * scaling(2, 2) takes (1, 0) to (12, 0), while the reverse order
// gives (22, 0).
Affine2 Affine2::operator*(const Affine2& m) const {
    return {a * m.a + c * m.b,          b * m.a + d * m.b,          a * m.c + c * m.d,
            b * m.c + d * m.d,          a * m.tx + c * m.ty + tx,   b * m.tx + d * m.ty + ty};
}

bool Affine2::invert(Affine2& out) const {
    const float det = a * d - b * c;
    // A refused map leaves out untouched. On success out must be a different object, as its fields
    // are written while this one's are still read.
    if (std::fabs(det) < 1e-12f) return false;
    const float inv = 1.0f / det;
    out.a = d * inv;
    out.b = -b * inv;
    out.c = -c * inv;
    out.d = a * inv;
    // The offset is undone through the inverted linear part, so this must follow it: scale 2 with
    // tx 10 gives 0.5 and -5, taking 12 back to 1.
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    return true;
}

Affine2 Affine2::rotationDegrees(float degrees) {
    const double r = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const auto cs = static_cast<float>(std::cos(r));
    const auto sn = static_cast<float>(std::sin(r));
    return {cs, sn, -sn, cs, 0, 0};
}

Affine2 localMatrix(const Transform& t) {
    return Affine2::translation(t.localPosition.x, t.localPosition.y) * Affine2::rotationDegrees(t.rotation) *
           Affine2::scaling(t.localScale.x, t.localScale.y);
}

Affine2 objectMatrix(const Affine2& parent, const GameObject& object) {
    Affine2 m = parent * localMatrix(object.transform());
    const Button* b = object.button();
    // Multiplied on the right, the shrink is about the button's own origin and does not move it.
    if (b && b->pressed && b->interactable) m = m * Affine2::scaling(kPressedScale, kPressedScale);
    return m;
}

PixelBox PixelBox::intersect(const PixelBox& o) const {
    // Boxes that do not overlap give crossed edges, such as x0 20 and x1 10, which empty()
    // reports.
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

PixelBox boundsOf(const Affine2& m, Vec2 size) {
    const float hw = size.x / 2, hh = size.y / 2;
    const Vec2 corners[4] = {m.apply({-hw, -hh}), m.apply({hw, -hh}), m.apply({hw, hh}), m.apply({-hw, hh})};
    // Starts from a real corner; starting from zeros would always draw the pixel origin into the
    // box.
    PixelBox box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vec2& p : corners) {
        box.x0 = std::min(box.x0, p.x);
        box.y0 = std::min(box.y0, p.y);
        box.x1 = std::max(box.x1, p.x);
        box.y1 = std::max(box.y1, p.y);
    }
    return box;
}

bool rectContains(const Affine2& m, Vec2 size, Vec2 point) {
    Affine2 inv;
    if (!m.invert(inv)) return false;
    const Vec2 local = inv.apply(point);
    return std::fabs(local.x) <= std::fabs(size.x) / 2 && std::fabs(local.y) <= std::fabs(size.y) / 2;
}

CanvasFit CanvasFit::forOutput(int width, int height) {
    CanvasFit fit;
    fit.outputWidth = std::max(width, 0);
    fit.outputHeight = std::max(height, 0);
    // The smaller ratio fits the whole layout: 1080 x 2400 gives min(1, 1.25) = 1. An output
    // without area gives 0.
    fit.scale = std::min(static_cast<float>(fit.outputWidth) / kCanvasWidth,
                         static_cast<float>(fit.outputHeight) / kCanvasHeight);
    return fit;
}

Affine2 CanvasFit::canvasToPixels() const {
    // The negative scale turns y downwards: at 1080 x 1920 the canvas point (0, 960) lands on
    // pixel (540, 0).
    return {scale, 0, 0, -scale, static_cast<float>(outputWidth) / 2, static_cast<float>(outputHeight) / 2};
}

PixelBox CanvasFit::canvasBox() const {
    return {0, 0, static_cast<float>(outputWidth), static_cast<float>(outputHeight)};
}

}  // namespace bv
