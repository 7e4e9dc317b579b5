#include "desktop/text_fit.h"

#include <cmath>

namespace bv {

TextRaster textRaster(float fontSize, float unitPixels, float boxWidth) {
    TextRaster r;
    r.pixelSize = TextCache::quantize(fontSize * unitPixels);
    // The glyphs' own scale: a text under a scale animation reuses a few rasters, each drawn a
    // little smaller than it was made.
    r.rasterUnitPixels = static_cast<float>(r.pixelSize) / fontSize;
    r.wrap = boxWidth > 0 ? static_cast<int>(std::lround(boxWidth * r.rasterUnitPixels)) : 0;
    return r;
}

float shrinkToFit(const TextRaster& raster, const TextCache::Rendered& rendered) {
    return raster.wrap > 0 && rendered.width > raster.wrap
               ? static_cast<float>(raster.wrap) / static_cast<float>(rendered.width)
               : 1.0F;
}

}  // namespace bv
