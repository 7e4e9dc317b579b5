/*
 * Measures how far observed counts stray from expected ones and turns that into a p-value through
 * the upper incomplete gamma function. Small cells are pooled before the degrees of freedom are
 * counted, and an impossible outcome overrides whatever statistic was reached.
 */
#include "math/chi_square.h"

#include <boost/math/special_functions/gamma.hpp>
#include <cmath>
#include <stdexcept>

namespace bv {

double upperRegularizedGamma(double a, double x) {
    // The negated comparisons also reject NaN, which `a <= 0` would let through.
    if (!(a > 0) || !(x >= 0)) throw std::invalid_argument("Q(a, x) needs a > 0 and x >= 0");
    if (std::isinf(x)) return 0;
    return boost::math::gamma_q(a, x);
}

ChiSquare chiSquareTest(std::span<const double> observed, std::span<const double> probabilities) {
    if (observed.size() != probabilities.size()) throw std::invalid_argument("one probability per observed cell");
    double total = 0, mass = 0;
    for (std::size_t i = 0; i < observed.size(); ++i) {
        total += observed[i];
        mass += probabilities[i];
    }
    ChiSquare out;
    if (total <= 0 || mass <= 0) return out;
    int cells = 0;
    double poolObserved = 0, poolExpected = 0;  // cells too small to stand alone
    auto addCell = [&](double o, double e) {
        out.statistic += (o - e) * (o - e) / e;
        ++cells;
    };
    for (std::size_t i = 0; i < observed.size(); ++i) {
        const double expected = total * probabilities[i] / mass;
        if (expected >= 5) {
            addCell(observed[i], expected);
        } else {
            poolObserved += observed[i];
            poolExpected += expected;
        }
    }
    // With 100 observations and probabilities 0.9, 0.03, 0.03 and 0.04, the last three expect 3, 3
    // and 4; pooled they expect 10, giving two cells and one degree of freedom.
    if (poolExpected >= 5) addCell(poolObserved, poolExpected);
    out.degreesOfFreedom = cells - 1;
    // An outcome the law never gives, seen even once, is no fit at all.
    for (std::size_t i = 0; i < observed.size(); ++i)
        if (observed[i] > 0 && probabilities[i] <= 0) {
            out.statistic = INFINITY;
            out.pValue = 0;
            return out;
        }
    // The chi-square upper tail with k degrees of freedom is Q(k / 2, x / 2). With one cell or
    // none there is nothing to compare, so the p-value is 1.
    out.pValue = out.degreesOfFreedom > 0 ? upperRegularizedGamma(out.degreesOfFreedom / 2.0, out.statistic / 2.0) : 1.0;
    return out;
}

}  // namespace bv
