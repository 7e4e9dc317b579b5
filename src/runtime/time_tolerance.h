#pragma once
#include <algorithm>
#include <cfloat>
#include <cmath>

namespace bv {

/// How far apart two instants near `around` seconds may be and still count as the same
/// instant: 1 ns, or a few units in the last place of a double that large, whichever is more.
/// Instants reached by different sums (a start plus a duration, a clock plus its steps) differ
/// by such rounding, which grows with the clock: after about 2^20 s of game time (a few
/// hundred thousand simulated spins) it passes a fixed nanosecond, and a tween that never
/// quite reaches its end keeps the frame loop waking at the same instant.
[[nodiscard]] inline double timeTolerance(double around) { return std::max(1e-9, std::abs(around) * 16 * DBL_EPSILON); }

}  // namespace bv
