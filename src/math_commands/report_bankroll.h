#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "math/bankroll_figures.h"
#include "math/bankroll_sampler.h"

namespace bv {

/// How a balance spreads over a session, spin by spin: the players `math session` plays
/// (player k draws from SampleStream(partSeed(seed, k))), looked at after every spin
/// instead of only at the end, so the fan's last spin is that command's end balance.
struct BankrollFan {
    /// The balance percentiles the fan draws: its 5-95 % and 25-75 % bands and the median.
    static constexpr std::array<int, 5> kPercentiles{5, 25, 50, 75, 95};
    struct Spin {
        /// The balance after this many spins (nearest rank over the players; a player who
        /// went broke keeps what was left).
        std::array<std::int64_t, kPercentiles.size()> balance{};
        /// The share of players who could not pay one of the spins up to this one.
        double broke = 0;
    };
    std::int64_t startBalance = 0;
    std::uint64_t players = 0, seed = 0;
    /// Spin 0 (before the first) to the last.
    std::vector<Spin> spins;
    /// The session's end as `math session` sums it up.
    BankrollFigures end;
};

/// Plays `players` (1 or more) sessions of `spins` spins from `balance` at the table's bet.
[[nodiscard]] BankrollFan bankrollFan(const BankrollTable& table, std::int64_t balance, std::uint64_t spins,
                                      std::uint64_t players, std::uint64_t seed);

}  // namespace bv
