/*
 * Formats a duration from a whole number of ticks, with the sign taken off first so that each
 * division and remainder works on a non-negative count.
 */
#include "registry/time_span_text.h"

#include <cstdio>

namespace bv {

std::string timeSpanText(std::chrono::microseconds span) {
    using namespace std::chrono;
    const bool negative = span < microseconds::zero();
    // Work in 100 ns ticks, as the form does.
    long long ticks = span.count() * 10;
    if (negative) ticks = -ticks;
    constexpr long long kTicksPerSecond = 10'000'000;
    const long long fraction = ticks % kTicksPerSecond;
    long long seconds = ticks / kTicksPerSecond;
    const long long days = seconds / 86400;
    seconds %= 86400;
    char buf[64];
    int n = 0;
    if (negative) n += std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n), "-");
    if (days > 0) n += std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n), "%lld.", days);
    // Hours come from what is left after whole days, so they stay below 24: 93,784.5 seconds leave
    // 7,384 after one day and print as "1.02:03:04.5000000".
    n += std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n), "%02lld:%02lld:%02lld", seconds / 3600,
                       seconds / 60 % 60, seconds % 60);
    if (fraction != 0) std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n), ".%07lld", fraction);
    return buf;
}

}  // namespace bv
