/*
 * Formats a duration by rounding down; NaN, infinity and negatives give "00:00", and the 1e12 cap
 * keeps the cast in range.
 */
#include "services/countdown_text.h"

#include <cmath>
#include <cstdio>

namespace bv {

std::string minutesSeconds(double seconds) {
    const double whole = std::isfinite(seconds) && seconds > 0 ? std::floor(seconds) : 0;
    const auto total = static_cast<long long>(std::fmin(whole, 1e12));
    char out[32];
    std::snprintf(out, sizeof out, "%02lld:%02lld", total / 60, total % 60);
    return out;
}

}  // namespace bv
