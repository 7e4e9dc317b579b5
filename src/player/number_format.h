#pragma once
#include <string>

namespace bv {

/// A whole amount for display: rounded to a whole number (halves away from zero, 2.5 shows
/// as 3 and -2.5 as -3), digits in groups of three separated by ",", a leading "-" when
/// negative ("1,234,567", "-40", "0"). The digits are those of the rounded double exactly,
/// at any size (2^53 + 2 shows as 9,007,199,254,740,994). NaN shows as "NaN" and the
/// infinities as "Infinity" and "-Infinity".
[[nodiscard]] std::string formatN0(double value);

}  // namespace bv
