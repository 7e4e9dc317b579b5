#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>

#include "runtime/canvas_space.h"
#include "desktop/text_cache.h"

struct SDL_Renderer;

namespace bv {

class GameObject;
class World;
class SpriteCache;
class SpritePrefetch;

/// Where the renderer finds artwork and fonts.
struct RenderAssets {
    std::filesystem::path artDir;  ///< holds <sprite>.svg
    FontFiles fonts;
};

/// Draws the shown scene tree of a world into an SDL renderer: the portrait canvas
/// letterboxed into the output, objects depth first in scene order, each under its composed
/// transform, with images (artwork or plain rectangles, tint, alpha, fill), texts, the looks
/// of pressed and disabled buttons, and clipping of children to their parent's rectangle.
///
/// A frame is first written down as a list of drawing calls (`DrawList`) and compared with
/// the last one: the calls from the start that stood still for a while (background, cabinet,
/// frames, labels) are kept drawn in a layer (`StandingLayer`), so a frame costs one copy of
/// that layer and the calls after it, with the same pixels as drawing every call.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, RenderAssets assets);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Clear the output and draw one frame at `outputWidth` x `outputHeight` pixels.
    void draw(const World& world, int outputWidth, int outputHeight);
    /// The same, only when the frame differs from the last one drawn (at that size): false,
    /// with the output untouched, when it would be the same picture.
    bool drawIfChanged(const World& world, int outputWidth, int outputHeight);

    /// Whether frames go through the standing layer (on by default); off, every call is
    /// made on the output each frame.
    void setStandingLayer(bool on);
    /// How many calls of the frame the standing layer holds (0: none).
    [[nodiscard]] std::size_t standingCalls() const;
    /// Whether the last frame was drawn only where it changed (on the GPU).
    [[nodiscard]] bool lastFrameInParts() const;
    /// How many calls the last drawn frame made in all.
    [[nodiscard]] std::size_t lastFrameCalls() const;

    /// Takes over the rasters a prefetch made (call before the first frame it was made for).
    void adopt(SpritePrefetch& prefetch);

    /// The topmost shown interactable button under a pixel of the last drawn output.
    [[nodiscard]] GameObject* hitTest(const World& world, float px, float py) const;
    [[nodiscard]] const CanvasFit& fit() const { return fit_; }
    [[nodiscard]] SDL_Renderer* sdlRenderer() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    CanvasFit fit_ = CanvasFit::forOutput(1080, 1920);
};

}  // namespace bv
