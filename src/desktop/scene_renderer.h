#pragma once
#include <filesystem>
#include <memory>

#include "desktop/canvas_space.h"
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
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, RenderAssets assets);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Clear the output and draw one frame at `outputWidth` x `outputHeight` pixels.
    void draw(const World& world, int outputWidth, int outputHeight);

    /// Takes over the rasters a prefetch made (call before the first frame it was made for).
    void adopt(SpritePrefetch& prefetch);

    /// The topmost shown interactable button under a pixel of the last drawn output.
    [[nodiscard]] GameObject* hitTest(const World& world, float px, float py) const;
    [[nodiscard]] const CanvasFit& fit() const { return fit_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    CanvasFit fit_ = CanvasFit::forOutput(1080, 1920);
};

}  // namespace bv
