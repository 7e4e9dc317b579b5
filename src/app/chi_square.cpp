/*
 * Scores observed counts against a law and turns the score into a p-value. chiSquareTest() scales
 * the probabilities to expected counts, pools the small cells and sums the statistic;
 * upperRegularizedGamma() then gives the tail of the chi-square law.
 */
#include "app/chi_square.h"

#include <cmath>
#include <stdexcept>

namespace bv {

double upperRegularizedGamma(double a, double x) {
    if (a <= 0 || x < 0) throw std::invalid_argument("Q(a, x) needs a > 0 and x >= 0");
    if (x == 0) return 1;
    // Taken in logarithms, as x^a and Gamma(a) alone overflow for large a.
    const double logPrefix = a * std::log(x) - x - std::lgamma(a);
    // The series converges fast below a + 1, the continued fraction above it.
    if (x < a + 1) {
        // P(a, x) by its series, Q = 1 - P.
        double term = 1 / a, sum = term;
        for (int n = 1; n < 100000; ++n) {
            term *= x / (a + n);
            sum += term;
            if (std::abs(term) < std::abs(sum) * 1e-16) break;
        }
        return std::max(0.0, 1 - sum * std::exp(logPrefix));
    }
    // Q(a, x) by its continued fraction (modified Lentz).
    constexpr double kTiny = 1e-300;
    double b = x + 1 - a, c = 1 / kTiny, d = 1 / b, h = d;
    for (int i = 1; i < 100000; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        // Keeps the division below from meeting a zero.
        if (std::abs(d) < kTiny) d = kTiny;
        c = b + an / c;
        if (std::abs(c) < kTiny) c = kTiny;
        d = 1 / d;
        const double delta = d * c;
        h *= delta;
        if (std::abs(delta - 1) < 1e-16) break;
    }
    return std::exp(logPrefix) * h;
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
        // For 20 observations under 0.5, 0.3, 0.2 the cells expect 10, 6 and 4; the 4 is pooled
        // and, still under 5, left out, so one degree of freedom remains.
        const double expected = total * probabilities[i] / mass;
        if (expected >= 5) {
            addCell(observed[i], expected);
        } else {
            poolObserved += observed[i];
            poolExpected += expected;
        }
    }
    if (poolExpected >= 5) addCell(poolObserved, poolExpected);
    out.degreesOfFreedom = cells - 1;
    // An outcome the law never gives, seen even once, is no fit at all.
    for (std::size_t i = 0; i < observed.size(); ++i)
        if (observed[i] > 0 && probabilities[i] <= 0) {
            out.statistic = INFINITY;
            out.pValue = 0;
            return out;
        }
    // The tail with k degrees of freedom is Q(k/2, statistic/2). With k of 0 or less Q is
    // undefined, and there is nothing to test, so the p-value is 1.
    out.pValue = out.degreesOfFreedom > 0 ? upperRegularizedGamma(out.degreesOfFreedom / 2.0, out.statistic / 2.0) : 1.0;
    return out;
}

}  // namespace bv
