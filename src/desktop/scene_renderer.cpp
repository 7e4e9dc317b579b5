#include "desktop/scene_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "desktop/hit_test.h"
#include "desktop/scene_walk.h"
#include "desktop/sprite_cache.h"
#include "runtime/world.h"

namespace bv {

namespace {

float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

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

/// Builds the triangles of one image or text: points in the unit square of the object's
/// rectangle (u to the right, v up), mapped to pixels.
class Mesh {
public:
    Mesh(const Affine2& toPixels, float x0, float y0, float width, float height, SDL_Color color)
        : m_(toPixels), x0_(x0), y0_(y0), w_(width), h_(height), color_(color) {}

    int vertex(float u, float v) {
        const Vec2 p = m_.apply({x0_ + u * w_, y0_ + v * h_});
        vertices_.push_back(SDL_Vertex{{p.x, p.y}, color_, {u, 1.0f - v}});
        return static_cast<int>(vertices_.size()) - 1;
    }
    void triangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
    /// The part [u0,u1] x [v0,v1] of the rectangle.
    void rect(float u0, float v0, float u1, float v1) {
        const int a = vertex(u0, v0), b = vertex(u1, v0), c = vertex(u1, v1), d = vertex(u0, v1);
        triangle(a, b, c);
        triangle(a, c, d);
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
    /// Move every point by a fraction of a pixel so the first lands on a whole pixel.
    void snapToPixels() {
        if (vertices_.empty()) return;
        const float dx = std::round(vertices_[0].position.x) - vertices_[0].position.x;
        const float dy = std::round(vertices_[0].position.y) - vertices_[0].position.y;
        for (auto& v : vertices_) {
            v.position.x += dx;
            v.position.y += dy;
        }
    }
    void draw(SDL_Renderer* r, SDL_Texture* texture) const {
        if (indices_.empty()) return;
        SDL_RenderGeometry(r, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    }

private:
    Affine2 m_;
    float x0_, y0_, w_, h_;
    SDL_Color color_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace

struct SceneRenderer::Impl {
    Impl(SDL_Renderer* r, RenderAssets assets)
        : renderer(r), sprites(r, std::move(assets.artDir)), texts(r, std::move(assets.fonts)) {}

    void setClip(const PixelBox& box) {
        const SDL_Rect rect = toRect(box);
        if (clip && clip->x == rect.x && clip->y == rect.y && clip->w == rect.w && clip->h == rect.h) return;
        clip = rect;
        SDL_RenderSetClipRect(renderer, &rect);
    }

    void drawObject(const GameObject& object, const Affine2& m, const PixelBox& clipBox) {
        const Vec2 size = object.transform().size;
        const Image* image = object.image();
        const Text* text = object.text();
        if ((!image || !image->visible) && (!text || text->text.empty())) return;
        if (boundsOf(m, size).intersect(clipBox).empty() && !text) return;
        setClip(clipBox);
        if (image && image->visible) drawImage(object, *image, m, size);
        if (text && !text->text.empty()) drawText(object, *text, m, size);
    }

    void drawImage(const GameObject& object, const Image& image, const Affine2& m, Vec2 size) {
        const Color color = buttonLook(image.color, object);
        if (color.a <= 0 || size.x == 0 || size.y == 0) return;
        const float fill = image.fill == FillMethod::None ? 1.0f : std::clamp(image.fillAmount, 0.0f, 1.0f);
        if (fill <= 0) return;
        SDL_Texture* texture = nullptr;
        if (!image.sprite.empty()) {
            texture = sprites.get(image.sprite, size.x * length(m.applyVector({1, 0})),
                                  size.y * length(m.applyVector({0, 1})));
            if (!texture) return;  // missing artwork draws nothing (reported once)
        }
        Mesh mesh(m, -size.x / 2, -size.y / 2, size.x, size.y, toSdl(color));
        switch (image.fill) {
            case FillMethod::None: mesh.rect(0, 0, 1, 1); break;
            case FillMethod::Horizontal: mesh.rect(0, 0, fill, 1); break;
            case FillMethod::Vertical: mesh.rect(0, 0, 1, fill); break;
            case FillMethod::Radial:
                if (fill >= 1) mesh.rect(0, 0, 1, 1);
                else mesh.radial(fill);
                break;
        }
        mesh.draw(renderer, texture);
    }

    void drawText(const GameObject& object, const Text& text, const Affine2& m, Vec2 size) {
        const Color color = buttonLook(text.color, object);
        if (color.a <= 0) return;
        // Glyphs are rasterised at the pixel height one layout unit has on screen.
        const float unitPixels = length(m.applyVector({0, 1}));
        const int pixelSize = static_cast<int>(std::lround(text.fontSize * unitPixels));
        if (pixelSize < 1 || unitPixels <= 0) return;
        const int wrap = size.x > 0 ? static_cast<int>(std::lround(size.x * unitPixels)) : 0;
        const int align = text.align == TextAlign::Left ? -1 : text.align == TextAlign::Right ? 1 : 0;
        const TextCache::Rendered* rendered = texts.get(text.text, pixelSize, text.bold, wrap, align);
        if (!rendered) return;
        const float w = static_cast<float>(rendered->width) / unitPixels;
        const float h = static_cast<float>(rendered->height) / unitPixels;
        const float x0 = text.align == TextAlign::Left    ? -size.x / 2
                         : text.align == TextAlign::Right ? size.x / 2 - w
                                                          : -w / 2;
        Mesh mesh(m, x0, -h / 2, w, h, toSdl(color));
        mesh.rect(0, 0, 1, 1);
        if (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f) mesh.snapToPixels();
        mesh.draw(renderer, rendered->texture);
    }

    SDL_Renderer* renderer;
    SpriteCache sprites;
    TextCache texts;
    std::optional<SDL_Rect> clip;
};

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, RenderAssets assets)
    : impl_(std::make_unique<Impl>(renderer, std::move(assets))) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::draw(const World& world, int outputWidth, int outputHeight) {
    fit_ = CanvasFit::forOutput(outputWidth, outputHeight);
    SDL_Renderer* r = impl_->renderer;
    SDL_RenderSetClipRect(r, nullptr);
    impl_->clip.reset();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    walkShown(world, fit_, [this](const GameObject& o, const Affine2& m, const PixelBox& clip) {
        impl_->drawObject(o, m, clip);
    });
    SDL_RenderSetClipRect(r, nullptr);
    impl_->sprites.endFrame();
    impl_->texts.endFrame();
}

GameObject* SceneRenderer::hitTest(const World& world, float px, float py) const {
    return bv::hitTest(world, fit_, px, py);
}

}  // namespace bv
