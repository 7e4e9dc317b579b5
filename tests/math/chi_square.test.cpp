// The chi-square fit the simulator reports: the tail function against closed forms, pooling
// of small cells, and an impossible outcome.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "math/chi_square.h"

namespace bv::test {
namespace {

struct TailCase {
    double a, x, expected;
};

TEST(ChiSquare, UpperGammaMatchesClosedForms) {
    // Q(1, x) = e^-x; Q(1/2, x) = erfc(sqrt x); Q(2, x) = (1 + x) e^-x; both sides of x = a + 1.
    const TailCase cases[] = {
        {1, 0.5, std::exp(-0.5)},         {1, 7, std::exp(-7.0)},
        {0.5, 0.3, std::erfc(std::sqrt(0.3))}, {0.5, 12, std::erfc(std::sqrt(12.0))},
        {2, 1.5, 2.5 * std::exp(-1.5)},   {2, 40, 41 * std::exp(-40.0)},
        {3, 0, 1},
    };
    for (const auto& c : cases) EXPECT_NEAR(upperRegularizedGamma(c.a, c.x) / c.expected, 1, 1e-10) << c.a << ", " << c.x;
}

TEST(ChiSquare, ScoresCountsAgainstTheirExpectations) {
    // 100 throws over two equal cells, 60 : 40: statistic 4 on one degree of freedom.
    const std::vector<double> observed{60, 40}, law{0.5, 0.5};
    const ChiSquare c = chiSquareTest(observed, law);
    EXPECT_DOUBLE_EQ(c.statistic, 4);
    EXPECT_EQ(c.degreesOfFreedom, 1);
    EXPECT_NEAR(c.pValue, std::erfc(std::sqrt(2.0)), 1e-12);
}

TEST(ChiSquare, PoolsCellsThatExpectFewerThanFive) {
    // Of 1,000 spins the two rare cells expect 2 and 3: together one cell expecting 5.
    const std::vector<double> observed{500, 495, 1, 4}, law{0.5, 0.495, 0.002, 0.003};
    const ChiSquare c = chiSquareTest(observed, law);
    EXPECT_EQ(c.degreesOfFreedom, 2);
    EXPECT_NEAR(c.statistic, 0, 1e-12);
    EXPECT_NEAR(c.pValue, 1, 1e-12);
}

TEST(ChiSquare, AnOutcomeTheLawNeverGivesIsNoFit) {
    const std::vector<double> observed{50, 49, 1}, law{0.5, 0.5, 0};
    EXPECT_EQ(chiSquareTest(observed, law).pValue, 0);
}

}  // namespace
}  // namespace bv::test
