#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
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
        std::uint64_t serial = 0;  ///< names the picture (`nextPictureSerial`)
        int width = 0, height = 0;
    };
    /// A sprite wanted at a size in pixels.
    struct Want {
        const std::string* sprite = nullptr;
        float pixelWidth = 0, pixelHeight = 0;
    };
    /// The same, holding its name (for work away from the scene).
    struct NamedWant {
        std::string sprite;
        float pixelWidth = 0, pixelHeight = 0;
    };
    /// An artwork file's text and its own size.
    struct Artwork {
        std::string bytes;
        SvgGeometry geometry;
    };
    /// Rasters made away from any cache, for a cache to take over.
    struct Batch {
        std::unordered_map<std::string, Artwork> artwork;
        std::vector<std::pair<std::string, std::string>> missing;  ///< sprite and why
        struct Made {
            std::string sprite, key;
            RasterPtr raster;
        };
        std::vector<Made> rasters;
    };

    /// A raster of `sprite` covering at least `pixelWidth` x `pixelHeight`; a null texture
    /// when the artwork is missing or unreadable (reported once per sprite).
    Sprite get(const std::string& sprite, float pixelWidth, float pixelHeight);
    /// Makes the rasters of `wants` that are not there yet, all at once, so that the `get`
    /// calls that follow find them.
    void prepare(const std::vector<Want>& wants);
    /// Makes the rasters of `wants` from the artwork in `artDir`. Uses no renderer and no
    /// cache, so it may run on any thread (while the renderer is being made, say).
    static Batch makeBatch(const std::filesystem::path& artDir, const std::vector<NamedWant>& wants);
    /// Takes over what a batch made (uploading its rasters to the renderer).
    void adopt(Batch batch);
    /// End of a frame: drop the least recently used rasters beyond the budget.
    void endFrame();

    [[nodiscard]] std::size_t rasterCount() const { return rasters_.size(); }
    [[nodiscard]] std::size_t pixelsHeld() const { return pixels_; }

    /// The raster side for a wanted side: rounded up to a step of at most 1/16 of it.
    static int quantize(float pixels);

private:
    struct Raster {
        Sprite sprite;
        std::size_t pixels = 0;
        std::uint64_t lastUse = 0;
    };
    /// The raster a wanted size maps to.
    struct Plan {
        std::string key;
        int width = 0, height = 0;  ///< one of them 0: follows the artwork's proportions
    };
    /// Reads and checks one artwork; none, with `why`, when it cannot be drawn.
    static std::optional<Artwork> load(const std::filesystem::path& artDir, const std::string& sprite, std::string& why);
    static bool plan(const Artwork& art, const std::string& sprite, float pixelWidth, float pixelHeight, Plan& out);
    const Artwork* source(const std::string& sprite);
    Sprite keep(const std::string& sprite, std::string key, RasterPtr surface);

    SDL_Renderer* renderer_;
    std::filesystem::path artDir_;
    std::size_t budget_;
    std::size_t pixels_ = 0;
    std::uint64_t frame_ = 1;
    std::unordered_map<std::string, Artwork> sources_;
    std::unordered_set<std::string> missing_;
    std::unordered_set<std::string> failed_;  ///< raster keys the rasteriser could not make
    std::unordered_map<std::string, Raster> rasters_;
};

}  // namespace bv
