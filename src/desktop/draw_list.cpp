/*
 * Records drawing calls in order, compares two recorded lists call by call, and replays a run of
 * calls on an SDL renderer. A mesh call holds only offsets and counts into vertex and index
 * vectors shared by the whole list, so a mesh must be begun, filled and ended before another call
 * is added. Recording also works out each call's bounds, which later decide what a replay limited
 * to an area can skip. Replaying changes renderer and texture state and puts none of it back.
 */
#include "desktop/draw_list.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace bv {

namespace {

bool equal(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
// Floats are compared exactly, so a shift by a fraction of a pixel already counts as a change.
bool equal(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool equal(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool equal(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && equal(a.color, b.color) &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

/// The whole pixels a box of floats touches, one more on each side for rounding.
SDL_Rect around(float x0, float y0, float x1, float y1) {
    // Flooring and ceiling go outwards before the extra pixel: x from 10.2 to 19.5 gives 9 to 21,
    // a width of 12.
    const int ix0 = static_cast<int>(std::floor(x0)) - 1, iy0 = static_cast<int>(std::floor(y0)) - 1;
    const int ix1 = static_cast<int>(std::ceil(x1)) + 1, iy1 = static_cast<int>(std::ceil(y1)) + 1;
    // Corners given in reverse order yield a size of zero here, not a negative one.
    return {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
}

SDL_Rect within(const SDL_Rect& r, const SDL_Rect& clip) {
    SDL_Rect out{};
    // Without an overlap the result is the empty rectangle, which intersects nothing, so
    // playWithin skips such a call.
    if (!SDL_IntersectRect(&r, &clip, &out)) return {};
    return out;
}

/// A rectangle turned by `angle` degrees about its centre: the box around it.
SDL_Rect turnedBounds(const SDL_FRect& d, double angle) {
    // The absolute sine and cosine give the half extents of the turned box: 100 by 20 at 90
    // degrees becomes 10 and 50, so 20 wide and 100 high. Mirroring needs no case of its own, as a
    // flip about the centre covers the same box.
    const double a = angle * M_PI / 180.0;
    const double c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    const auto hw = static_cast<float>((d.w * c + d.h * s) / 2), hh = static_cast<float>((d.w * s + d.h * c) / 2);
    const float cx = d.x + d.w / 2, cy = d.y + d.h / 2;
    return around(cx - hw, cy - hh, cx + hw, cy + hh);
}

}  // namespace

// All three go together, because mesh calls point into the other two by offset.
void DrawList::clear() {
    calls_.clear();
    vertices_.clear();
    indices_.clear();
}

// The reference lasts only until the next call is added, since growing the vector may move its
// elements.
DrawCall& DrawList::add(DrawCall::Kind kind, const SDL_Rect& clip, SDL_Texture* texture, std::uint64_t picture,
                       SDL_BlendMode blend) {
    DrawCall& c = calls_.emplace_back();
    c.kind = kind;
    c.clip = clip;
    c.texture = texture;
    c.picture = picture;
    c.blend = blend;
    return c;
}

void DrawList::fill(const SDL_Rect& clip, const SDL_FRect& dst, SDL_Color color, SDL_BlendMode blend) {
    DrawCall& c = add(DrawCall::Kind::Fill, clip, nullptr, 0, blend);
    c.dst = dst;
    c.color = color;
    c.bounds = within(around(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h), clip);
}

void DrawList::copy(const SDL_Rect& clip, SDL_Texture* texture, std::uint64_t picture, const SDL_Rect& src,
                    const SDL_FRect& dst, double angle, bool mirrored, SDL_Color color, SDL_BlendMode blend) {
    DrawCall& c = add(DrawCall::Kind::Copy, clip, texture, picture, blend);
    c.src = src;
    c.dst = dst;
    c.angle = angle;
    c.mirrored = mirrored;
    c.color = color;
    c.bounds = within(angle == 0 ? around(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h) : turnedBounds(dst, angle), clip);
}

void DrawList::beginMesh(const SDL_Rect& clip, SDL_Texture* texture, std::uint64_t picture, SDL_BlendMode blend) {
    DrawCall& c = add(DrawCall::Kind::Mesh, clip, texture, picture, blend);
    c.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    c.firstIndex = static_cast<std::uint32_t>(indices_.size());
}

// Counts the vertex on the last call, so a mesh must be open. The count before the increment is
// the index returned: 0 for a mesh's first vertex, however many the list already holds. makeCall
// passes a pointer to the mesh's own first vertex, which makes these relative indices right.
int DrawList::addVertex(const SDL_Vertex& v) {
    vertices_.push_back(v);
    return static_cast<int>(calls_.back().vertexCount++);
}

void DrawList::addIndex(int i) {
    indices_.push_back(i);
    ++calls_.back().indexCount;
}

void DrawList::endMesh() {
    DrawCall& c = calls_.back();
    if (c.indexCount > 0) {
        // The limits start inverted, so the first vertex replaces both ends. Vertices that no
        // index uses widen the box too.
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (std::uint32_t v = c.firstVertex; v < c.firstVertex + c.vertexCount; ++v) {
            x0 = std::min(x0, vertices_[v].position.x), x1 = std::max(x1, vertices_[v].position.x);
            y0 = std::min(y0, vertices_[v].position.y), y1 = std::max(y1, vertices_[v].position.y);
        }
        c.bounds = within(around(x0, y0, x1, y1), c.clip);
        return;
    }
    // The open mesh's data lies at the end of both vectors, so cutting back to its start offsets
    // removes exactly what it added.
    vertices_.resize(c.firstVertex);
    indices_.resize(c.firstIndex);
    calls_.pop_back();
}

// Compares the picture number and not the texture pointer, because an address can be reused for
// other content. Bounds are left out, being derived from fields that are compared.
bool DrawList::same(std::size_t i, const DrawList& other, std::size_t j) const {
    const DrawCall& a = calls_[i];
    const DrawCall& b = other.calls_[j];
    if (a.kind != b.kind || a.blend != b.blend || !equal(a.clip, b.clip) || a.picture != b.picture) return false;
    switch (a.kind) {
        case DrawCall::Kind::Fill: return equal(a.dst, b.dst) && equal(a.color, b.color);
        case DrawCall::Kind::Copy:
            return equal(a.src, b.src) && equal(a.dst, b.dst) && a.angle == b.angle && a.mirrored == b.mirrored &&
                   equal(a.color, b.color);
        case DrawCall::Kind::Mesh:
            // The counts are checked first because std::equal reads as many elements from the
            // other list as from this one. Offsets may differ: equal meshes match wherever they
            // lie in their lists.
            return a.vertexCount == b.vertexCount && a.indexCount == b.indexCount &&
                   std::equal(vertices_.begin() + a.firstVertex, vertices_.begin() + a.firstVertex + a.vertexCount,
                              other.vertices_.begin() + b.firstVertex,
                              [](const SDL_Vertex& x, const SDL_Vertex& y) { return equal(x, y); }) &&
                   std::equal(indices_.begin() + a.firstIndex, indices_.begin() + a.firstIndex + a.indexCount,
                              other.indices_.begin() + b.firstIndex);
    }
    return false;
}

// The result is also the index of the first differing call: if calls 0 to 4 match and call 5 does
// not, it is 5.
std::size_t DrawList::commonPrefix(const DrawList& other, std::size_t limit) const {
    const std::size_t n = std::min({size(), other.size(), limit});
    std::size_t i = 0;
    while (i < n && same(i, other, i)) ++i;
    return i;
}

void DrawList::play(SDL_Renderer* r, std::size_t from, std::size_t to) const {
    // Starts unset, so the first call sets its clip whatever the renderer had before; later calls
    // set it only when it changes.
    std::optional<SDL_Rect> clip;
    for (std::size_t i = from; i < std::min(to, calls_.size()); ++i) {
        const DrawCall& c = calls_[i];
        if (!clip || !equal(*clip, c.clip)) {
            clip = c.clip;
            SDL_RenderSetClipRect(r, &c.clip);
        }
        makeCall(i, r);
    }
}

void DrawList::playWithin(SDL_Renderer* r, std::size_t from, std::size_t to, const SDL_Rect& area) const {
    for (std::size_t i = from; i < std::min(to, calls_.size()); ++i) {
        const DrawCall& c = calls_[i];
        SDL_Rect clip{};
        // The bounds test drops calls that cannot reach the area; the second test narrows the clip
        // for those that remain.
        if (!SDL_HasIntersection(&c.bounds, &area) || !SDL_IntersectRect(&c.clip, &area, &clip)) continue;
        SDL_RenderSetClipRect(r, &clip);
        makeCall(i, r);
    }
}

void DrawList::makeCall(std::size_t i, SDL_Renderer* r) const {
    const DrawCall& c = calls_[i];
    switch (c.kind) {
        case DrawCall::Kind::Fill:
            SDL_SetRenderDrawBlendMode(r, c.blend);
            SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(r, &c.dst);
            break;
        case DrawCall::Kind::Copy:
            // Blend mode and modulation stay on the texture between calls, so each call sets them
            // afresh.
            SDL_SetTextureBlendMode(c.texture, c.blend);
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            if (c.angle == 0 && !c.mirrored) SDL_RenderCopyF(r, c.texture, &c.src, &c.dst);
            else
                SDL_RenderCopyExF(r, c.texture, &c.src, &c.dst, c.angle, nullptr,
                                  c.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
            break;
        case DrawCall::Kind::Mesh:
            if (c.texture) {
                SDL_SetTextureBlendMode(c.texture, c.blend);
                // Undoes any tint an earlier copy left on this texture, as the mesh's colours come
                // from its vertices.
                SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(c.texture, 255);
            } else {
                // Without a texture, SDL takes the blend mode for geometry from the renderer's
                // draw state.
                SDL_SetRenderDrawBlendMode(r, c.blend);
            }
            SDL_RenderGeometry(r, c.texture, vertices_.data() + c.firstVertex, static_cast<int>(c.vertexCount),
                               indices_.data() + c.firstIndex, static_cast<int>(c.indexCount));
            break;
    }
}

}  // namespace bv
