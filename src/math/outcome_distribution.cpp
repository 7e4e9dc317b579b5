/*
 * Merges a sheet's outcomes by the credits they win at its bet, using an ordered map for ascending
 * wins, and drops zero probabilities.
 */
#include "math/outcome_distribution.h"

#include <map>

namespace bv {

std::vector<SpinOutcome> spinOutcomes(const ParSheet& sheet) {
    std::map<std::int64_t, Fraction> law;
    for (const ParOutcome& o : sheet.outcomes) law[o.win(sheet.bet)] += o.probability;
    std::vector<SpinOutcome> out;
    out.reserve(law.size());
    for (const auto& [win, p] : law)
        if (p.numerator() != 0) out.push_back({win, p});
    return out;
}

}  // namespace bv
