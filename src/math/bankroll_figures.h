#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "math/bankroll_sampler.h"

namespace bv {

/// What a run of sampled bankrolls comes to. Percentiles are nearest-rank: the p-th is the
/// smallest end balance that at least p % of the players end at or below.
struct BankrollFigures {
    static constexpr std::array<int, 7> kPercentiles{1, 5, 25, 50, 75, 95, 99};
    std::uint64_t players = 0;
    long double mean = 0;       ///< end balance
    long double deviation = 0;  ///< of the end balance over the players
    long double margin = 0;     ///< half the width of the mean's 95 % confidence interval
    std::array<std::int64_t, kPercentiles.size()> percentile{};
    double aboveStart = 0;  ///< share of players ending above the starting balance
    double broke = 0;       ///< share of players who could not pay a bet before the last spin
    /// The median of the spins played until broke, or nothing when over half the players
    /// play every spin (the median time on device is then more than the sample).
    std::optional<std::uint64_t> medianSpinsUntilBroke;
    std::uint64_t sampledSpins = 0;
};

/// The index of the p-th percentile (nearest rank) in `n` sorted values, n of 1 or more.
[[nodiscard]] std::size_t nearestRankIndex(std::uint64_t n, std::uint64_t p);

/// The figures of `results`, which hold at least one player, each of whom started at
/// `balance` and was to play `spins` spins. The same results give the same figures.
[[nodiscard]] BankrollFigures summarizeBankrolls(const BankrollResults& results, std::int64_t balance, std::uint64_t spins);

}  // namespace bv
