#pragma once
#include <cstdint>
#include <string>

namespace bv {

/// A 128-bit signed integer, for exact sums over a machine's draw space.
__extension__ using Int128 = __int128;

/// An exact rational number in lowest terms with a positive denominator, both parts in 128
/// bits. Par sheets keep their probabilities and returns as fractions so that a figure is
/// what the draws make it, not what a double rounds it to. Arithmetic whose result does not
/// fit throws std::overflow_error instead of giving a wrong figure.
///
///     Fraction p(27, 4096);           // 27/4096
///     Fraction q = p * 2 + 1;         // 2075/2048
///     q.text();                       // "2075/2048"
///     q.toDouble();                   // 1.01318359375
class Fraction {
public:
    constexpr Fraction() = default;
    Fraction(std::int64_t whole) : num_(whole) {}  // NOLINT(google-explicit-constructor): 2 is 2/1
    /// Throws std::invalid_argument for a zero denominator.
    Fraction(Int128 numerator, Int128 denominator);

    [[nodiscard]] Int128 numerator() const { return num_; }
    [[nodiscard]] Int128 denominator() const { return den_; }
    [[nodiscard]] double toDouble() const;
    /// "27/4096"; a whole number is written without a denominator ("0", "3").
    [[nodiscard]] std::string text() const;

    friend Fraction operator+(const Fraction& a, const Fraction& b);
    friend Fraction operator-(const Fraction& a, const Fraction& b);
    friend Fraction operator*(const Fraction& a, const Fraction& b);
    /// Throws std::invalid_argument when b is zero.
    friend Fraction operator/(const Fraction& a, const Fraction& b);
    Fraction& operator+=(const Fraction& b) { return *this = *this + b; }
    friend bool operator==(const Fraction& a, const Fraction& b) = default;

private:
    Int128 num_ = 0;
    Int128 den_ = 1;
};

/// Decimal digits of a 128-bit integer ("-12", "340282366920938463463374607431768211455").
std::string int128Text(Int128 value);

}  // namespace bv
