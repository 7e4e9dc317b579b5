#include "player/count_up.h"

#include <cmath>

namespace bv {

double countUpStep(double target) { return std::ceil(target / 10.0); }

}  // namespace bv
