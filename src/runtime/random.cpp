/*
 * Draws a bounded whole number, from the rigged queue while it holds values and from the engine
 * otherwise.
 */
#include "runtime/random.h"

namespace bv {

int Random::range(int min, int maxExclusive) {
    // An empty range uses up neither a draw nor a rigged value.
    if (maxExclusive <= min) return min;
    ++draws_;
    if (!rigged_.empty()) {
        const int v = rigged_.front();
        if (v < min || v >= maxExclusive) {
            throw RigError("rigged value " + std::to_string(v) + " is outside the draw's range " + std::to_string(min) +
                           " to " + std::to_string(maxExclusive - 1));
        }
        rigged_.pop_front();
        return v;
    }
    // Lemire's unbiased bounded draw: the same engine state gives the same value on every
    // standard library, unlike std::uniform_int_distribution.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    std::uint64_t x = engine_();
    __uint128_t m = static_cast<__uint128_t>(x) * span;
    auto low = static_cast<std::uint64_t>(m);
    if (low < span) {
        // This is 2^64 mod span; for a span of 6 it is 4, so a low word under 4 is drawn again,
        // which keeps the results equally likely.
        const std::uint64_t threshold = (0 - span) % span;
        while (low < threshold) {
            x = engine_();
            m = static_cast<__uint128_t>(x) * span;
            low = static_cast<std::uint64_t>(m);
        }
    }
    return static_cast<int>(min + static_cast<std::int64_t>(m >> 64));
}

}  // namespace bv
