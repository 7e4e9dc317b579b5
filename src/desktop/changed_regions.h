#pragma once
#include <SDL.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "desktop/draw_list.h"

namespace bv {

/// Where the pictures of two frames can differ: the boxes of the calls from `from` on that are
/// not the same in both (where each was and where it is), merged into a few rectangles. None
/// when more than `maxShare` of the `width` x `height` output changed, where drawing the
/// parts again would cost about as much as the whole.
std::optional<std::vector<SDL_Rect>> changedRegions(const DrawList& now, const DrawList& before, std::size_t from,
                                                    int width, int height, double maxShare = 0.3);

}  // namespace bv
