#include "math/fraction.h"

#include <algorithm>
#include <stdexcept>

namespace bv {

namespace {

Int128 absolute(Int128 v) { return v < 0 ? -v : v; }

Int128 gcd(Int128 a, Int128 b) {
    a = absolute(a);
    b = absolute(b);
    while (b != 0) {
        const Int128 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

[[noreturn]] void overflow() { throw std::overflow_error("a par sheet figure does not fit in 128 bits"); }

Int128 mul(Int128 a, Int128 b) {
    Int128 out = 0;
    if (__builtin_mul_overflow(a, b, &out)) overflow();
    return out;
}

Int128 add(Int128 a, Int128 b) {
    Int128 out = 0;
    if (__builtin_add_overflow(a, b, &out)) overflow();
    return out;
}

}  // namespace

Fraction::Fraction(Int128 numerator, Int128 denominator) {
    if (denominator == 0) throw std::invalid_argument("a fraction with denominator 0");
    // The smallest 128-bit value has no positive counterpart; nothing here comes near it.
    if (denominator < 0) {
        numerator = mul(numerator, -1);
        denominator = mul(denominator, -1);
    }
    const Int128 g = gcd(numerator, denominator);
    num_ = numerator / g;
    den_ = denominator / g;
}

double Fraction::toDouble() const {
    // Split off the whole part so that two huge parts do not each round before dividing.
    const Int128 whole = num_ / den_;
    const Int128 rest = num_ % den_;
    return static_cast<double>(whole) + static_cast<double>(rest) / static_cast<double>(den_);
}

std::string Fraction::text() const { return den_ == 1 ? int128Text(num_) : int128Text(num_) + "/" + int128Text(den_); }

Fraction operator+(const Fraction& a, const Fraction& b) {
    // Over the least common denominator, so that sums of many rows stay small.
    const Int128 g = gcd(a.den_, b.den_);
    const Int128 bScale = a.den_ / g;
    return {add(mul(a.num_, b.den_ / g), mul(b.num_, bScale)), mul(a.den_ / g, b.den_)};
}

Fraction operator-(const Fraction& a, const Fraction& b) { return a + Fraction(mul(b.num_, -1), b.den_); }

Fraction operator*(const Fraction& a, const Fraction& b) {
    // Cross-reduce first: 27/4096 x 4096/3 never forms 27 x 4096.
    // Denominators are positive, so neither divisor is 0.
    const Int128 g1 = gcd(a.num_, b.den_);
    const Int128 g2 = gcd(b.num_, a.den_);
    return {mul(a.num_ / g1, b.num_ / g2), mul(a.den_ / g2, b.den_ / g1)};
}

Fraction operator/(const Fraction& a, const Fraction& b) {
    if (b.num_ == 0) throw std::invalid_argument("division of a fraction by 0");
    return a * Fraction(b.den_, b.num_);
}

std::string int128Text(Int128 value) {
    if (value == 0) return "0";
    const bool negative = value < 0;
    std::string digits;
    while (value != 0) {
        const Int128 digit = value % 10;
        digits += static_cast<char>('0' + static_cast<int>(negative ? -digit : digit));
        value /= 10;
    }
    if (negative) digits += '-';
    std::reverse(digits.begin(), digits.end());
    return digits;
}

}  // namespace bv
