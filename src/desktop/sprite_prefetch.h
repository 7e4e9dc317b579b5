#pragma once
// What artwork a frame of the world needs, and having it rasterised ahead of the frame.
#include <filesystem>
#include <memory>
#include <vector>

#include "runtime/canvas_space.h"
#include "desktop/sprite_cache.h"

namespace bv {

struct Image;
class World;

/// Whether the image puts any pixel on screen (whether its artwork is found or not).
bool imageShows(const Image& image, Vec2 size);

/// The sprites the world's shown images draw, at the sizes in pixels they are drawn at
/// (images outside their clip left out), in drawing order. The names point into the world.
void collectSpriteWants(const World& world, const CanvasFit& fit, std::vector<SpriteCache::Want>& out);

/// The rasters a frame of the world will need, made on worker threads while the caller goes
/// on: typically making the renderer, which takes a while of its own. A SceneRenderer takes
/// them over before its first frame (SceneRenderer::adopt).
class SpritePrefetch {
public:
    SpritePrefetch(const World& world, int outputWidth, int outputHeight, std::filesystem::path artDir);
    ~SpritePrefetch();  ///< waits for the workers
    SpritePrefetch(const SpritePrefetch&) = delete;
    SpritePrefetch& operator=(const SpritePrefetch&) = delete;

    /// Waits for the rasters and hands them over (once; empty afterwards).
    SpriteCache::Batch take();

private:
    struct Work;
    std::unique_ptr<Work> work_;
};

}  // namespace bv
