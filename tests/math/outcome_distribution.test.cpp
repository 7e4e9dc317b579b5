// The law a session samples from must be the par sheet's game: exactly one in total, the
// same return and the same spread, with amounts reached two ways taken together.
#include "math/outcome_distribution.h"

#include <gtest/gtest.h>

#include <cmath>

#include "bonus/spin_wheel.h"
#include "machine_data/machine_loader.h"
#include "math/par_summary.h"
#include "machine_data/machine_files.h"

namespace bv {
namespace {

// Every shipped machine at a low bet, where the wheel's prizes outweigh the line, and at the
// top bet.
TEST(SpinOutcomes, CarryTheParSheetsReturnAndVolatilityOnEveryMachine) {
    for (const std::string& name : machineNamesIn(defaultAssetDir())) {
        const MachineData data = loadMachine(name);
        for (const std::int64_t bet : {std::int64_t{3}, startingBets(data).back()}) {
            const ParSheet sheet = computeParSheet(data, bet, SpinWheel::kWinArray);
            const std::vector<SpinOutcome> law = spinOutcomes(sheet);
            Fraction total, mean;
            double meanSquare = 0;
            for (const SpinOutcome& o : law) {
                total += o.probability;
                mean += o.probability * o.win;
                meanSquare += o.probability.toDouble() * static_cast<double>(o.win) * static_cast<double>(o.win);
            }
            EXPECT_EQ(total, Fraction(1)) << name << " at " << bet;
            EXPECT_EQ(mean / bet, sheet.exactRtp) << name << " at " << bet;
            const double m = mean.toDouble(), b = static_cast<double>(bet);
            EXPECT_NEAR(std::sqrt(meanSquare - m * m) / b, sheet.volatility, 1e-6 * sheet.volatility) << name << " at " << bet;
            for (std::size_t i = 1; i < law.size(); ++i) EXPECT_LT(law[i - 1].win, law[i].win) << name;
        }
    }
}

// At a bet of 1,000 the flagship's wheel prize of 3,000 and the line paying 3 bets are one
// amount: one outcome carrying both shares.
TEST(SpinOutcomes, AnAmountReachedTwoWaysIsOneOutcome) {
    const ParSheet sheet = computeParSheet(loadMachine("machine2"), 1000, SpinWheel::kWinArray);
    Fraction both;
    int ways = 0;
    for (const ParOutcome& o : sheet.outcomes)
        if (o.win(1000) == 3000) both += o.probability, ++ways;
    ASSERT_EQ(ways, 2);
    int found = 0;
    for (const SpinOutcome& o : spinOutcomes(sheet))
        if (o.win == 3000) {
            EXPECT_EQ(o.probability, both);
            ++found;
        }
    EXPECT_EQ(found, 1);
}

}  // namespace
}  // namespace bv
