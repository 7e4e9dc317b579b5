#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "machine_data/machine_data.h"

namespace bv {

/// One machine's base game in a few figures, at a bet of 1 and at the top of the ladder it
/// starts with (the template's 50,000, which a balance above 10,000,000 raises to 100,000; the
/// flagship's stored ladder, 100,000 until level-ups and rewards raise it). Only
/// the wheel's return depends on the bet (its prizes are credits), so the hit frequency and
/// the wheel's share are the same at both.
struct ParSummaryRow {
    std::string machine;
    std::int64_t topBet = 0;
    double rtpAtOne = 0;
    double rtpAtTop = 0;
    double hitFrequency = 0;
    double wheelProbability = 0;
    double volatilityAtOne = 0;  ///< standard deviation of one spin's return, in bets
    double volatilityAtTop = 0;
};

/// Both par sheets of one machine, summed up. `wheelPrizes` as for computeParSheet.
ParSummaryRow summarizeMachine(const MachineData& data, std::span<const int> wheelPrizes);

std::string parSummaryText(const std::vector<ParSummaryRow>& rows);
std::string parSummaryJson(const std::vector<ParSummaryRow>& rows);
std::string parSummaryCsv(const std::vector<ParSummaryRow>& rows);

}  // namespace bv
