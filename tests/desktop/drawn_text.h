#pragma once
// How wide and high a text comes out in the game's font, in layout units at one pixel a
// layout unit (as on a 1080-wide screen), on one line.
#include "desktop/text_cache.h"
#include "runtime/ui.h"

#include <optional>

namespace bv::test {

struct DrawnSize {
    float width = 0, height = 0;
};

/// Null when the text could not be drawn.
inline std::optional<DrawnSize> drawnSize(TextCache& texts, const Text& t) {
    const int pixelSize = TextCache::quantize(t.fontSize);
    const TextCache::Rendered* r = texts.get(t.text, pixelSize, t.bold, 0, 0);
    if (!r) return std::nullopt;
    const float scale = t.fontSize / static_cast<float>(pixelSize);
    return DrawnSize{static_cast<float>(r->width) * scale, static_cast<float>(r->height) * scale};
}

}  // namespace bv::test
