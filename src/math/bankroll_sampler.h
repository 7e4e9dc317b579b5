#pragma once
#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "math/sample_stream.h"
#include "math/outcome_distribution.h"

namespace bv {

/// A spin's law laid out for the bankroll loop: an alias table whose cells hold what the
/// balance gains (win less bet) by the cell's own outcome and by its alias, so that a spin
/// is one word, one cell read and one add.
class BankrollTable {
public:
    /// `outcomes`: wins of 0 or more whose probabilities sum to exactly 1; `bet` of 1 or
    /// more. Throws std::invalid_argument otherwise.
    BankrollTable(std::span<const SpinOutcome> outcomes, std::int64_t bet);

    [[nodiscard]] std::int64_t bet() const noexcept { return bet_; }
    /// The largest win of one spin.
    [[nodiscard]] std::int64_t topWin() const noexcept { return topWin_; }

    /// One sampled bankroll: from `balance`, pay the bet and take the drawn win, `spins`
    /// times or until the balance cannot pay the next bet.
    struct Player {
        std::int64_t balance = 0;  ///< at the end
        std::uint64_t spins = 0;   ///< played; fewer than asked means the player went broke
    };
    [[nodiscard]] Player play(std::int64_t balance, std::uint64_t spins, SampleStream& stream) const noexcept {
        const Cell* cells = cells_.data();
        for (std::uint64_t s = 0; s < spins; ++s) {
            if (balance < bet_) return {balance, s};
            const std::uint64_t word = stream.next();
            const Cell& c = cells[word >> shift_];
            balance += (word & rest_) < c.threshold ? c.own : c.alias;
        }
        return {balance, spins};
    }

private:
    struct Cell {
        std::uint64_t threshold;
        std::int64_t own, alias;  ///< balance change: win less bet
    };
    std::vector<Cell> cells_;
    int shift_ = 63;
    std::uint64_t rest_ = 0;
    std::int64_t bet_ = 1;
    std::int64_t topWin_ = 0;
};

/// The end of every sampled bankroll in a run, by player number.
struct BankrollResults {
    std::vector<std::int64_t> balance;
    std::vector<std::uint64_t> spins;
};

/// Plays players `first` to `last` - 1 into `results` (already sized for the whole run).
/// Player k draws from SampleStream(partSeed(seed, k)), so a player's bankroll does not
/// depend on how the players are split over threads. Adds to `playersDone` now and then.
/// Returns the spins sampled.
std::uint64_t sampleBankrolls(const BankrollTable& table, std::int64_t balance, std::uint64_t spins, std::uint64_t seed,
                           std::uint64_t first, std::uint64_t last, BankrollResults& results,
                           std::atomic<std::uint64_t>& playersDone);

}  // namespace bv
