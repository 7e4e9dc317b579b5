/*
 * Turns a text into seconds only when from_chars consumes all of it, so "6s", which stops at the
 * s, gives none.
 */
#include "app/window_settings.h"

#include <charconv>
#include <cmath>

namespace bv {

std::optional<double> quitAfterSeconds(std::string_view text) {
    double seconds = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) || seconds < 0)
        return std::nullopt;
    return seconds;
}

}  // namespace bv
