#include "player/balance_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <system_error>

namespace bv {

namespace {
constexpr double kExactWholeLimit = 1e15;  ///< whole doubles below it convert to int64 exactly
constexpr std::size_t kExactDigits = 15;   ///< digit strings this long parse exactly as int64
}  // namespace

std::string balanceText(double value) {
    if (!std::isfinite(value)) throw std::invalid_argument("A balance must be a finite number");
    if (value == 0.0) return "0";  // also for -0
    // The largest double has 309 digits before the point.
    std::array<char, 400> buffer{};
    if (std::trunc(value) == value && std::fabs(value) < kExactWholeLimit) {
        // The same digits as the fixed form below, from the integer (the balance on every spin).
        const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<std::int64_t>(value));
        return std::string(buffer.data(), end);
    }
    // Whole numbers in fixed form: shortest round-trip digits padded with zeros, never an
    // exponent ("1000000", not "1e+06").
    const auto format = std::trunc(value) == value ? std::chars_format::fixed : std::chars_format::general;
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format);
    if (ec != std::errc{}) throw std::logic_error("balanceText: buffer too small");
    return std::string(buffer.data(), end);
}

std::optional<double> parseBalanceText(std::string_view text) {
    // Plain digits, as balanceText writes a whole balance, read as an integer: the same value
    // from_chars gives, at a fraction of its cost.
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    if (!digits.empty() && digits.size() <= kExactDigits) {
        std::int64_t whole = 0;
        bool plain = true;
        for (char c : digits) {
            if (c < '0' || c > '9') {
                plain = false;
                break;
            }
            whole = whole * 10 + (c - '0');
        }
        const auto magnitude = static_cast<double>(whole);
        if (plain) return negative ? -magnitude : magnitude;  // "-0" is -0.0, as from_chars reads it
    }
    double value = 0.0;
    const char* const end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace bv
