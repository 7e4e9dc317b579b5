#pragma once
#include "desktop/text_cache.h"

namespace bv {

/// How a text is drawn in its rectangle at `unitPixels` pixels a layout unit of the object:
/// the pixel size its glyphs are made at, and the width in those pixels it wraps at (0: no
/// rectangle, never wrapped).
struct TextRaster {
    int pixelSize = 0;
    float rasterUnitPixels = 0;  ///< the raster's pixels a layout unit (near `unitPixels`)
    int wrap = 0;
};
TextRaster textRaster(float fontSize, float unitPixels, float boxWidth);

/// A word wider than its rectangle (a balance of nine digits and more) cannot wrap: the whole
/// text is drawn smaller, by this factor, so that it stays inside instead of running over
/// its panel. 1 when it fits.
float shrinkToFit(const TextRaster& raster, const TextCache::Rendered& rendered);

}  // namespace bv
