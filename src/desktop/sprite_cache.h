#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "desktop/svg_raster.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace bv {

/// Artwork rasterised from SVG at the pixel size it is drawn at, kept per (sprite, size).
/// Sizes are rounded up in small steps so that a sprite under a scale animation reuses a
/// few rasters instead of making one per frame. Rasters not used for a while go first when
/// the cache is over its pixel budget. Rasters a frame needs can be made together, on all
/// processors at once.
class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, std::filesystem::path artDir, std::size_t pixelBudget = 48u << 20);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    /// A raster to draw: its texture and whether every pixel of it is opaque (so an untinted
    /// copy can be drawn without blending, which the GPU does much faster).
    struct Sprite {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
    };
    /// A sprite wanted at a size in pixels.
    struct Want {
        const std::string* sprite = nullptr;
        float pixelWidth = 0, pixelHeight = 0;
    };

    /// A raster of `sprite` covering at least `pixelWidth` x `pixelHeight`; a null texture
    /// when the artwork is missing or unreadable (reported once per sprite).
    Sprite get(const std::string& sprite, float pixelWidth, float pixelHeight);
    /// Makes the rasters of `wants` that are not there yet, all at once, so that the `get`
    /// calls that follow find them.
    void prepare(const std::vector<Want>& wants);
    /// End of a frame: drop the least recently used rasters beyond the budget.
    void endFrame();

    [[nodiscard]] std::size_t rasterCount() const { return rasters_.size(); }
    [[nodiscard]] std::size_t pixelsHeld() const { return pixels_; }

    /// The raster side for a wanted side: rounded up to a step of at most 1/16 of it.
    static int quantize(float pixels);

private:
    struct Source {
        std::string bytes;
        SvgGeometry geometry;  ///< the artwork's own size
    };
    struct Raster {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        std::size_t pixels = 0;
        std::uint64_t lastUse = 0;
    };
    /// The raster a wanted size maps to.
    struct Plan {
        const Source* source = nullptr;
        std::string key;
        int width = 0, height = 0;  ///< one of them 0: follows the artwork's proportions
    };
    const Source* source(const std::string& sprite);
    bool plan(const std::string& sprite, float pixelWidth, float pixelHeight, Plan& out);
    Sprite keep(const std::string& sprite, std::string key, RasterPtr surface);

    SDL_Renderer* renderer_;
    std::filesystem::path artDir_;
    std::size_t budget_;
    std::size_t pixels_ = 0;
    std::uint64_t frame_ = 1;
    std::unordered_map<std::string, Source> sources_;
    std::unordered_set<std::string> missing_;
    std::unordered_set<std::string> failed_;  ///< raster keys the rasteriser could not make
    std::unordered_map<std::string, Raster> rasters_;
};

}  // namespace bv
