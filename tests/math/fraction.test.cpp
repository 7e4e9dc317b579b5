// Exact fractions: kept in lowest terms with a positive denominator, and an overflow is an
// error, never a wrong figure.
#include "math/fraction.h"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

namespace bv::test {
namespace {

// The arithmetic in a row runs while the parameter list is built, so the test body only reads the
// finished value back as text and as a double.
struct FractionCase {
    const char* name;
    Fraction value;
    const char* text;
    double decimal;
};

void PrintTo(const FractionCase& c, std::ostream* os) { *os << c.name; }

class FractionForms : public ::testing::TestWithParam<FractionCase> {};

TEST_P(FractionForms, ReducedWrittenAndRead) {
    const FractionCase& c = GetParam();
    EXPECT_EQ(c.value.text(), c.text);
    EXPECT_DOUBLE_EQ(c.value.toDouble(), c.decimal);
}

// 2^100 lies far beyond 64 bits but fits in 128, while its square, 2^200, does not. kHuge + 1 and
// kHuge are neighbours and so share no factor, which leaves hugeParts nothing to reduce.
const Int128 kHuge = Int128{1} << 100;

// The sum, for example, is 5/30 + 3/30 = 8/30, reduced to 4/15. Each name becomes part of a test's
// name, so it must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, FractionForms,
    ::testing::Values(FractionCase{"reduced", Fraction(54, 8192), "27/4096", 27.0 / 4096},
                      FractionCase{"wholeHasNoDenominator", Fraction(12, 4), "3", 3},
                      FractionCase{"zero", Fraction(0, 17), "0", 0},
                      FractionCase{"negativeDenominatorMovesTheSign", Fraction(3, -6), "-1/2", -0.5},
                      FractionCase{"sumOverTheLeastCommonDenominator", Fraction(1, 6) + Fraction(1, 10), "4/15",
                                   4.0 / 15},
                      FractionCase{"difference", Fraction(1, 2) - Fraction(3, 4), "-1/4", -0.25},
                      // Cross-reduced before multiplying: no 27 x 4096 is formed.
                      FractionCase{"product", Fraction(27, 4096) * Fraction(4096, 3), "9", 9},
                      FractionCase{"quotient", Fraction(355, 4) / 3, "355/12", 355.0 / 12},
                      // Parts beyond a double's 53 bits still give the nearest double.
                      FractionCase{"hugeParts", Fraction(kHuge + 1, kHuge),
                                   "1267650600228229401496703205377/1267650600228229401496703205376", 1.0}),
    [](const auto& param) { return std::string(param.param.name); });

// Denominators 2^100 and 2^100 - 1 have no common factor, so their sum needs one near 2^200 and no
// reduction can save it.
TEST(Fraction, OverflowAndZeroDivisionAreErrors) {
    const Fraction big(kHuge, 1);
    EXPECT_THROW(big * big, std::overflow_error);
    EXPECT_THROW(Fraction(1, kHuge) + Fraction(1, kHuge - 1), std::overflow_error);
    EXPECT_THROW(Fraction(1, 0), std::invalid_argument);
    EXPECT_THROW(Fraction(1, 2) / 0, std::invalid_argument);
    // Widened before multiplying, so the product is formed in 128 bits: -4 x (2^63 - 1) = -(2^65 -
    // 4), which no 64-bit integer holds.
    EXPECT_EQ(int128Text(-Int128{std::numeric_limits<std::int64_t>::max()} * 4), "-36893488147419103228");
}

}  // namespace
}  // namespace bv::test
