#include "player/balance_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

namespace bv {

std::string balanceText(double value) {
    if (!std::isfinite(value)) throw std::invalid_argument("A balance must be a finite number");
    if (value == 0.0) return "0";  // also for -0
    // The largest double has 309 digits before the point.
    std::array<char, 400> buffer{};
    // Whole numbers in fixed form: shortest round-trip digits padded with zeros, never an
    // exponent ("1000000", not "1e+06").
    const auto format = std::trunc(value) == value ? std::chars_format::fixed : std::chars_format::general;
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format);
    if (ec != std::errc{}) throw std::logic_error("balanceText: buffer too small");
    return std::string(buffer.data(), end);
}

std::optional<double> parseBalanceText(std::string_view text) {
    double value = 0.0;
    const char* const end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace bv
