/*
 * Turns stop indexes into whole counts of half steps, so that set membership is an exact integer
 * comparison.
 */
#include "machine_data/machine_data.h"

#include <algorithm>
#include <cmath>

namespace bv {

int halfStepsOf(double stop) { return static_cast<int>(std::lround(stop * 2.0)); }

bool StopSet::contains(double stop) const {
    return std::find(halfSteps.begin(), halfSteps.end(), halfStepsOf(stop)) != halfSteps.end();
}

}  // namespace bv
