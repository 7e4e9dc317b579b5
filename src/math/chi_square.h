#pragma once
#include <span>

namespace bv {

/// A chi-square goodness-of-fit test of observed counts against exact probabilities.
struct ChiSquare {
    double statistic = 0;
    int degreesOfFreedom = 0;  ///< cells after pooling, less one
    double pValue = 1;         ///< the chance of a statistic at least this large if the law holds
};

/// Cells whose expected count is under 5 are pooled into one cell (and left out when even
/// the pool expects under 5), so that the statistic's chi-square law holds. `probabilities`
/// need not sum to 1 exactly: each cell expects its share of the observed total.
ChiSquare chiSquareTest(std::span<const double> observed, std::span<const double> probabilities);

/// The upper regularized incomplete gamma function Q(a, x) = Gamma(a, x) / Gamma(a).
double upperRegularizedGamma(double a, double x);

}  // namespace bv
