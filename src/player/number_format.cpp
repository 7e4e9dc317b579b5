#include "player/number_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <system_error>

namespace bv {

namespace {
constexpr double kExactWholeLimit = 1e15;  ///< whole doubles below it convert to int64 exactly
}  // namespace

std::string formatN0(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const double rounded = std::round(value);  // exact, halves away from zero
    if (rounded == 0.0) return "0";            // never "-0"

    // Fixed form with no decimals prints the exact value of a whole double; below 10^15 (every
    // balance and win the game sees) the same digits come from the integer, at a tenth the cost.
    std::array<char, 400> digits{};
    const double magnitude = std::fabs(rounded);
    const auto [end, ec] =
        magnitude < kExactWholeLimit
            ? std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<std::int64_t>(magnitude))
            : std::to_chars(digits.data(), digits.data() + digits.size(), magnitude, std::chars_format::fixed, 0);
    if (ec != std::errc{}) throw std::logic_error("formatN0: buffer too small");
    const std::size_t count = static_cast<std::size_t>(end - digits.data());

    std::string out;
    out.reserve(count + count / 3 + 1);
    if (rounded < 0) out.push_back('-');
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

}  // namespace bv
