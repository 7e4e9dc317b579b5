#include "desktop/scene_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "desktop/draw_list.h"
#include "desktop/sprite_cache.h"
#include "desktop/sprite_prefetch.h"
#include "desktop/standing_layer.h"
#include "desktop/text_fit.h"
#include "runtime/hit_test.h"
#include "runtime/scene_walk.h"
#include "runtime/world.h"

namespace bv {

namespace {

float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

/// A texture to draw, the picture it holds and its size in pixels (none: a plain colour).
struct Picture {
    SDL_Texture* texture = nullptr;
    std::uint64_t serial = 0;
    int width = 0, height = 0;
};

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color toSdl(const Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

/// Disabled buttons are drawn greyed and darker, held ones a little darker.
Color buttonLook(Color c, const GameObject& object) {
    const Button* b = object.button();
    if (!b) return c;
    if (!b->interactable) {
        const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        auto dim = [&](float v) { return (v + grey) * 0.5f * 0.6f; };
        return {dim(c.r), dim(c.g), dim(c.b), c.a};
    }
    if (b->pressed) return {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, c.a};
    return c;
}

SDL_Rect toRect(const PixelBox& box) {
    const int x0 = static_cast<int>(std::lround(box.x0)), y0 = static_cast<int>(std::lround(box.y0));
    const int x1 = static_cast<int>(std::lround(box.x1)), y1 = static_cast<int>(std::lround(box.y1));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

/// No rotation or skew: the object's rectangle stays an upright box in pixels.
bool isAxisAligned(const Affine2& m) { return std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f; }

/// The map keeps right angles (rotation, scale and mirroring, no skew), so a texture copy
/// with an angle can draw it.
bool keepsRightAngles(const Affine2& m) {
    const float dot = m.a * m.c + m.b * m.d;
    const float norms = length({m.a, m.b}) * length({m.c, m.d});
    return norms > 0 && std::fabs(dot) <= 1e-4f * norms;
}

/// Records the part [u0,u1] x [v0,v1] (v up) of a rectangle whose map keeps right angles,
/// as a texture copy (SDL's software triangle filler samples textures off by many pixels, its
/// copies are exact) or as a filled box when there is no texture and no turn.
void copyPart(DrawList& list, const SDL_Rect& clip, const Picture& picture, const Affine2& m, float x0, float y0,
              float w, float h, float u0, float v0, float u1, float v1, SDL_Color color, SDL_BlendMode blend) {
    const float sx = length({m.a, m.b}), sy = length({m.c, m.d});
    const Vec2 centre = m.apply({x0 + (u0 + u1) / 2 * w, y0 + (v0 + v1) / 2 * h});
    const float dw = std::fabs((u1 - u0) * w) * sx, dh = std::fabs((v1 - v0) * h) * sy;
    if (dw <= 0 || dh <= 0) return;
    const SDL_FRect dst{centre.x - dw / 2, centre.y - dh / 2, dw, dh};
    if (!picture.texture) {
        list.fill(clip, dst, color, blend);
        return;
    }
    const auto fw = static_cast<float>(picture.width), fh = static_cast<float>(picture.height);
    const int sx0 = static_cast<int>(std::lround(u0 * fw)), sx1 = static_cast<int>(std::lround(u1 * fw));
    const int sy0 = static_cast<int>(std::lround((1 - v1) * fh)), sy1 = static_cast<int>(std::lround((1 - v0) * fh));
    const SDL_Rect src{sx0, sy0, std::max(sx1 - sx0, 1), std::max(sy1 - sy0, 1)};
    // Pixels run down, so an unmirrored object has a negative determinant; the turn is that
    // of the object's x axis, clockwise on screen as SDL counts it.
    const bool mirrored = m.a * m.d - m.b * m.c > 0;
    double angle = std::atan2(static_cast<double>(m.b), static_cast<double>(m.a)) * 180.0 / std::numbers::pi;
    if (std::fabs(angle) < 1e-3) angle = 0;
    list.copy(clip, picture.texture, picture.serial, src, dst, angle, mirrored, color, blend);
}

/// Builds the triangles of one image or text: points in the unit square of the object's
/// rectangle (u to the right, v up), mapped to pixels.
class Mesh {
public:
    static constexpr float kMaxCellPixels = 160;

    Mesh(DrawList& list, const SDL_Rect& clip, const Picture& picture, SDL_BlendMode blend, const Affine2& toPixels,
         float x0, float y0, float width, float height, SDL_Color color)
        : list_(list), m_(toPixels), x0_(x0), y0_(y0), w_(width), h_(height), color_(color) {
        list_.beginMesh(clip, picture.texture, picture.serial, blend);
    }
    ~Mesh() { list_.endMesh(); }
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    int vertex(float u, float v) {
        const Vec2 p = m_.apply({x0_ + u * w_, y0_ + v * h_});
        return list_.addVertex(SDL_Vertex{{p.x, p.y}, color_, {u, 1.0f - v}});
    }
    void triangle(int a, int b, int c) {
        list_.addIndex(a);
        list_.addIndex(b);
        list_.addIndex(c);
    }
    /// The part [u0,u1] x [v0,v1] of the rectangle, cut into cells of at most kMaxCellPixels:
    /// SDL's software triangle filler samples large textured triangles off by a few pixels.
    void rect(float u0, float v0, float u1, float v1) {
        const float wide = length(m_.applyVector({(u1 - u0) * w_, 0}));
        const float tall = length(m_.applyVector({0, (v1 - v0) * h_}));
        const int nu = std::clamp(static_cast<int>(std::ceil(wide / kMaxCellPixels)), 1, 32);
        const int nv = std::clamp(static_cast<int>(std::ceil(tall / kMaxCellPixels)), 1, 32);
        int first = -1;
        for (int j = 0; j <= nv; ++j)
            for (int i = 0; i <= nu; ++i) {
                const int v = vertex(u0 + (u1 - u0) * static_cast<float>(i) / static_cast<float>(nu),
                       v0 + (v1 - v0) * static_cast<float>(j) / static_cast<float>(nv));
                if (first < 0) first = v;
            }
        for (int j = 0; j < nv; ++j)
            for (int i = 0; i < nu; ++i) {
                const int a = first + j * (nu + 1) + i, b = a + 1, d = a + nu + 1, c = d + 1;
                triangle(a, b, c);
                triangle(a, c, d);
            }
    }
    /// A clockwise sweep of `amount` of a full turn from the top, about the centre.
    void radial(float amount) {
        constexpr int kSteps = 64;
        const double sweep = 2.0 * std::numbers::pi * static_cast<double>(amount);
        std::vector<double> angles;
        for (int i = 0; i <= kSteps; ++i) angles.push_back(sweep * i / kSteps);
        // The corners keep the square's edges straight.
        for (int k = 0; k < 4; ++k) {
            const double corner = std::numbers::pi * (0.25 + 0.5 * k);
            if (corner < sweep) angles.push_back(corner);
        }
        std::sort(angles.begin(), angles.end());
        const int centre = vertex(0.5f, 0.5f);
        int previous = -1;
        for (double a : angles) {
            const double dx = std::sin(a), dy = std::cos(a);
            const double t = 0.5 / std::max(std::fabs(dx), std::fabs(dy));
            const int v = vertex(static_cast<float>(0.5 + dx * t), static_cast<float>(0.5 + dy * t));
            if (previous >= 0) triangle(centre, previous, v);
            previous = v;
        }
    }

private:
    DrawList& list_;
    Affine2 m_;
    float x0_, y0_, w_, h_;
    SDL_Color color_;
};

}  // namespace

struct SceneRenderer::Impl {
    Impl(SDL_Renderer* r, RenderAssets assets)
        : renderer(r), sprites(r, std::move(assets.artDir)), texts(r, std::move(assets.fonts)), layer(r) {}

    /// Writes down the calls of the world's frame (making the rasters it lacks first).
    void record(const World& world, const CanvasFit& fit) {
        prepareSprites(world, fit);
        frame.clear();
        walkShown(world, fit, [this](const GameObject& o, const Affine2& m, const PixelBox& clip) {
            recordObject(o, m, clip);
        });
        sprites.endFrame();
        texts.endFrame();
    }

    /// Makes the recorded frame on the output, through the standing layer unless it is off.
    void play(int width, int height) {
        const std::size_t unchanged = width == lastWidth && height == lastHeight ? frame.commonPrefix(last) : 0;
        if (layered) {
            layer.draw(frame, last, unchanged, width, height);
        } else {
            SDL_RenderSetClipRect(renderer, nullptr);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            frame.play(renderer, 0, frame.size());
        }
        SDL_RenderSetClipRect(renderer, nullptr);
        keepAsLast(width, height);
    }

    void keepAsLast(int width, int height) {
        std::swap(frame, last);
        lastWidth = width;
        lastHeight = height;
    }

    [[nodiscard]] bool sameAsLast(int width, int height) const {
        return width == lastWidth && height == lastHeight && frame.size() == last.size() &&
               frame.commonPrefix(last) == frame.size();
    }

    void recordObject(const GameObject& object, const Affine2& m, const PixelBox& clipBox) {
        const Vec2 size = object.transform().size;
        const Image* image = object.image();
        const Text* text = object.text();
        if ((!image || !image->visible) && (!text || text->text.empty())) return;
        if (boundsOf(m, size).intersect(clipBox).empty() && !text) return;
        const SDL_Rect clip = toRect(clipBox);
        if (image && image->visible) recordImage(object, *image, m, size, clip);
        if (text && !text->text.empty()) recordText(object, *text, m, size, clip);
    }

    /// Makes the rasters this frame needs and does not have yet, together.
    void prepareSprites(const World& world, const CanvasFit& fit) {
        wants.clear();
        collectSpriteWants(world, fit, wants);
        sprites.prepare(wants);
    }

    void recordImage(const GameObject& object, const Image& image, const Affine2& m, Vec2 size, const SDL_Rect& clip) {
        if (!imageShows(image, size)) return;
        const Color color = buttonLook(image.color, object);
        const float fill = image.fill == FillMethod::None ? 1.0f : std::clamp(image.fillAmount, 0.0f, 1.0f);
        Picture picture;
        bool opaque = true;  // a plain rectangle is as opaque as its colour
        if (!image.sprite.empty()) {
            const SpriteCache::Sprite sprite = sprites.get(image.sprite, size.x * length(m.applyVector({1, 0})),
                                                           size.y * length(m.applyVector({0, 1})));
            if (!sprite.texture) return;  // missing artwork draws nothing (reported once)
            picture = {sprite.texture, sprite.serial, sprite.width, sprite.height};
            opaque = sprite.opaque;
        }
        const SDL_Color c = toSdl(color);
        // Covering pixels outright gives the same colours as blending them at full alpha,
        // and the GPU fills them much faster.
        const SDL_BlendMode blend = opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        const float x0 = -size.x / 2, y0 = -size.y / 2;
        float u1 = 1, v1 = 1;
        if (image.fill == FillMethod::Horizontal) u1 = fill;
        if (image.fill == FillMethod::Vertical) v1 = fill;
        if (image.fill == FillMethod::Radial && fill < 1) {
            Mesh mesh(frame, clip, picture, blend, m, x0, y0, size.x, size.y, c);
            mesh.radial(fill);
        } else if (picture.texture ? keepsRightAngles(m) : isAxisAligned(m)) {
            copyPart(frame, clip, picture, m, x0, y0, size.x, size.y, 0, 0, u1, v1, c, blend);
        } else {
            Mesh mesh(frame, clip, picture, blend, m, x0, y0, size.x, size.y, c);
            mesh.rect(0, 0, u1, v1);
        }
    }

    void recordText(const GameObject& object, const Text& text, const Affine2& m, Vec2 size, const SDL_Rect& clip) {
        const Color color = buttonLook(text.color, object);
        if (color.a <= 0) return;
        // Glyphs are rasterised at the pixel height one layout unit has on screen.
        const float unitPixels = length(m.applyVector({0, 1}));
        if (!(unitPixels > 0) || !(text.fontSize > 0)) return;
        const TextRaster raster = textRaster(text.fontSize, unitPixels, size.x);
        const float rasterUnitPixels = raster.rasterUnitPixels;
        const int align = text.align == TextAlign::Left ? -1 : text.align == TextAlign::Right ? 1 : 0;
        const TextCache::Rendered* rendered = texts.get(text.text, raster.pixelSize, text.bold, raster.wrap, align);
        if (!rendered) return;
        const Picture picture{rendered->texture, rendered->serial, rendered->width, rendered->height};
        const float fit = shrinkToFit(raster, *rendered);
        const float w = static_cast<float>(rendered->width) / rasterUnitPixels * fit;
        const float h = static_cast<float>(rendered->height) / rasterUnitPixels * fit;
        const float x0 = text.align == TextAlign::Left    ? -size.x / 2
                         : text.align == TextAlign::Right ? size.x / 2 - w
                                                          : -w / 2;
        if (isAxisAligned(m)) {
            // Whole pixels keep glyphs crisp.
            const Vec2 corner = m.apply({x0, -h / 2});
            const Affine2 snapped =
                Affine2::translation(std::round(corner.x) - corner.x, std::round(corner.y) - corner.y) * m;
            copyPart(frame, clip, picture, snapped, x0, -h / 2, w, h, 0, 0, 1, 1, toSdl(color), SDL_BLENDMODE_BLEND);
            return;
        }
        if (keepsRightAngles(m)) {
            copyPart(frame, clip, picture, m, x0, -h / 2, w, h, 0, 0, 1, 1, toSdl(color), SDL_BLENDMODE_BLEND);
            return;
        }
        Mesh mesh(frame, clip, picture, SDL_BLENDMODE_BLEND, m, x0, -h / 2, w, h, toSdl(color));
        mesh.rect(0, 0, 1, 1);
    }

    SDL_Renderer* renderer;
    SpriteCache sprites;
    std::vector<SpriteCache::Want> wants;  // kept to reuse its memory
    TextCache texts;
    StandingLayer layer;
    bool layered = true;
    DrawList frame, last;  ///< the frame being made and the last one shown
    int lastWidth = 0, lastHeight = 0;
};

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, RenderAssets assets)
    : impl_(std::make_unique<Impl>(renderer, std::move(assets))) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::draw(const World& world, int outputWidth, int outputHeight) {
    fit_ = CanvasFit::forOutput(outputWidth, outputHeight);
    impl_->record(world, fit_);
    impl_->play(outputWidth, outputHeight);
}

bool SceneRenderer::drawIfChanged(const World& world, int outputWidth, int outputHeight) {
    fit_ = CanvasFit::forOutput(outputWidth, outputHeight);
    impl_->record(world, fit_);
    if (impl_->sameAsLast(outputWidth, outputHeight)) return false;
    impl_->play(outputWidth, outputHeight);
    return true;
}

void SceneRenderer::setStandingLayer(bool on) {
    impl_->layered = on;
    if (!on) impl_->layer.drop();
}

std::size_t SceneRenderer::standingCalls() const { return impl_->layered ? impl_->layer.heldCalls() : 0; }

bool SceneRenderer::lastFrameInParts() const { return impl_->layered && impl_->layer.drewInParts(); }

std::size_t SceneRenderer::lastFrameCalls() const { return impl_->last.size(); }

SDL_Renderer* SceneRenderer::sdlRenderer() const { return impl_->renderer; }

void SceneRenderer::adopt(SpritePrefetch& prefetch) { impl_->sprites.adopt(prefetch.take()); }

GameObject* SceneRenderer::hitTest(const World& world, float px, float py) const {
    return bv::hitTest(world, fit_, px, py);
}

}  // namespace bv
