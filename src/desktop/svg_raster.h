#pragma once
// Rasterising SVG artwork with SDL2_image, and with many threads at once: large pictures
// are cut into bands of rows, each band rasterised on its own and copied into place.
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace bv {

struct RasterDeleter {
    void operator()(SDL_Surface* s) const;
};
/// An RGBA raster (SDL_PIXELFORMAT_ABGR8888).
using RasterPtr = std::unique_ptr<SDL_Surface, RasterDeleter>;

/// What the root <svg> element says about the picture's geometry.
struct SvgGeometry {
    float width = 0, height = 0;  ///< the picture's own size in pixels (the rasteriser's units)
    /// The root element can be rewritten to show a band of rows exactly as the whole picture
    /// shows it: plain pixel sizes, a view box of the same proportions, no lengths in percent
    /// (they would follow the band's view box).
    bool bandable = false;
    float viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
};

/// The geometry read from the text of the root element; none when it gives no size.
std::optional<SvgGeometry> readSvgGeometry(const std::string& svg);

/// The raster size SDL2_image makes for a wanted width (height 0) or height (width 0).
struct RasterSize {
    int width = 0, height = 0;
};
RasterSize rasterSizeFor(const SvgGeometry& geometry, int width, int height);

/// One picture to rasterise at `width` x 0 or 0 x `height` (the other side follows the
/// picture's proportions).
struct SvgRasterJob {
    const std::string* svg = nullptr;
    SvgGeometry geometry;
    int width = 0, height = 0;
    RasterPtr result;  ///< null when the rasteriser failed
};

/// Rasterises every job, spreading bands of the large ones and the small ones over up to
/// `threads` threads (0: one per processor, at most 8). `bandRows` forces the band height
/// (0: chosen by size).
void rasterizeAll(std::vector<SvgRasterJob>& jobs, unsigned threads = 0, int bandRows = 0);

/// The whole picture in one pass of the rasteriser (the reference the bands must match).
RasterPtr rasterizeWhole(const std::string& svg, int width, int height);

}  // namespace bv
