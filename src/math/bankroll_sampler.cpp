/*
 * Prepares a spin's law for fast play and runs a range of players through it. The constructor
 * copies an AliasTable's thresholds into cells that hold balance changes instead of outcome
 * numbers, so the AliasTable is needed only during construction. sampleBankrolls() then gives each
 * player a fresh stream, plays it out and stores the result under the player's number.
 */
#include "math/bankroll_sampler.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "math/alias_table.h"
#include "math/parallel_run.h"

namespace bv {

BankrollTable::BankrollTable(std::span<const SpinOutcome> outcomes, std::int64_t bet) : bet_(bet) {
    if (bet < 1) throw std::invalid_argument("a sampled bankroll's bet is 1 or more");
    if (outcomes.empty()) throw std::invalid_argument("a sampled bankroll needs at least one outcome of a spin");
    std::vector<Fraction> law;
    for (const SpinOutcome& o : outcomes) {
        if (o.win < 0) throw std::invalid_argument("a spin's win is 0 or more");
        law.push_back(o.probability);
        topWin_ = std::max(topWin_, o.win);
    }
    const AliasTable alias(law);
    shift_ = 64 - alias.cellBits();
    rest_ = (std::uint64_t{1} << shift_) - 1;
    // The table may have more cells than outcomes. A padding cell has threshold 0, so its own gain
    // of -bet is a filler that no word selects.
    const auto gain = [&](std::size_t outcome) { return outcome < outcomes.size() ? outcomes[outcome].win - bet : -bet; };
    for (std::size_t c = 0; c < alias.cells(); ++c) cells_.push_back({alias.threshold(c), gain(c), gain(alias.alias(c))});
}

std::uint64_t sampleBankrolls(const BankrollTable& table, std::int64_t balance, std::uint64_t spins, std::uint64_t seed,
                           std::uint64_t first, std::uint64_t last, BankrollResults& results,
                           std::atomic<std::uint64_t>& playersDone) {
    constexpr std::uint64_t kReportEvery = 256;
    std::uint64_t sampled = 0, unreported = 0;
    for (std::uint64_t k = first; k < last; ++k) {
        SampleStream stream(partSeed(seed, k));
        const BankrollTable::Player p = table.play(balance, spins, stream);
        // Only slots `first` to `last` - 1 are written, so calls with disjoint ranges can share
        // one `results`.
        results.balance[k] = p.balance;
        results.spins[k] = p.spins;
        sampled += p.spins;
        if (++unreported == kReportEvery) {
            // Relaxed order suffices for a bare count; it does not signal that the results can be
            // read.
            playersDone.fetch_add(unreported, std::memory_order_relaxed);
            unreported = 0;
        }
    }
    playersDone.fetch_add(unreported, std::memory_order_relaxed);
    return sampled;
}

}  // namespace bv
