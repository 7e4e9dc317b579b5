#pragma once
#include <vector>

#include "runtime/geometry.h"

namespace bv {

/// How the lobby lays its machine buttons out on the pages of its strip, from the lobby
/// scene's figures alone, so that the list of machines decides how many pages there are.
///
/// A page holds one button per slot, the slots filled row by row (columns left to right,
/// rows top to bottom); button i goes into slot i % slots of page i / slots. The strip rests
/// at `stops[p]` to show page p, so that page's middle is at -stops[p] on the strip; a page
/// past the listed stops rests `step` further on from the one before it.
struct LobbyPages {
    std::vector<float> stops;    ///< the strip's resting place for the first pages, page 0 first
    float step = 1080;           ///< how much further each page past the listed ones rests
    std::vector<float> columns;  ///< the slots' places across a page, from its middle
    std::vector<float> rows;     ///< the slots' heights on the strip, top row first

    /// Buttons on one page. Throws std::invalid_argument when there are no columns, rows or
    /// stops.
    [[nodiscard]] int slotsPerPage() const;
    /// Pages needed for `buttons` buttons: at least one, so an empty lobby still has a page.
    [[nodiscard]] int pageCount(int buttons) const;
    /// Where the strip rests for each of `pages` pages.
    [[nodiscard]] std::vector<float> stripStops(int pages) const;
    /// Where button `index` sits on the strip.
    [[nodiscard]] Vec2 buttonPlace(int index) const;
};

}  // namespace bv
