#pragma once
#include <cstdint>
#include <vector>

#include "math/fraction.h"
#include "math/par_sheet.h"

namespace bv {

/// One amount a spin can credit and how likely it is.
struct SpinOutcome {
    std::int64_t win = 0;  ///< credits
    Fraction probability;
};

/// Every distinct amount one base-game spin at the sheet's bet credits, ascending, with its
/// exact probability; the probabilities sum to exactly 1. The sheet's outcomes that credit
/// the same amount at this bet (a line paying 30 bets of 100 and the wheel's 3,000 prize)
/// are one outcome here.
///   spinOutcomes(computeParSheet(data, 100, SpinWheel::kWinArray))
[[nodiscard]] std::vector<SpinOutcome> spinOutcomes(const ParSheet& sheet);

}  // namespace bv
