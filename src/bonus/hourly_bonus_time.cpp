/*
 * Turns a stored collection time into elapsed seconds, and elapsed seconds into countdown text.
 */
#include "bonus/hourly_bonus_time.h"

#include <algorithm>
#include <cstdio>

#include "player/local_time_code.h"

namespace bv::hourlyBonusTime {

std::optional<std::int64_t> secondsSinceCollection(std::string_view stored, Instant now, const date::time_zone& zone) {
    if (stored.empty() || stored == "nothing") return std::nullopt;
    const auto at = decodeInstant(stored, zone);
    if (!at) return std::nullopt;
    // floor rounds toward minus infinity, so half a second before the collection gives -1, not 0.
    const auto since = std::chrono::floor<std::chrono::seconds>(std::chrono::time_point_cast<localTimeCode::Ticks>(now) - *at);
    return since.count();
}

std::string countdownText(std::int64_t elapsed) {
    // Clamped at zero once the hour is over: 3700 elapsed gives 00:00, while 125 gives 57:55.
    const std::int64_t left = std::max<std::int64_t>(0, kPeriodSeconds - elapsed);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", static_cast<long long>(left / 60), static_cast<long long>(left % 60));
    return buf;
}

}  // namespace bv::hourlyBonusTime
