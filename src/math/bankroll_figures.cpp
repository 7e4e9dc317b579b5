/*
 * Reduces the per-player end balances and spin counts of a run to summary figures. One pass
 * gathers the totals, a second needs the finished mean to get the deviation, and the order
 * statistics come from copies, so the caller's results keep their player order.
 */
#include "math/bankroll_figures.h"

#include <algorithm>
#include <cmath>

namespace bv {

namespace {

__extension__ typedef __int128 Wide;

}  // namespace

// Rounds p * n / 100 up, then steps to a zero-based index: n = 10, p = 25 gives 349 / 100 = 3,
// index 2. Both n and p must be at least 1, or the subtraction wraps.
std::size_t nearestRankIndex(std::uint64_t n, std::uint64_t p) { return static_cast<std::size_t>((p * n + 99) / 100 - 1); }

BankrollFigures summarizeBankrolls(const BankrollResults& results, std::int64_t balance, std::uint64_t spins) {
    BankrollFigures f;
    const std::uint64_t n = results.balance.size();
    f.players = n;
    // The sum is kept in 128 bits, so adding many large balances cannot overflow before the
    // division.
    Wide sum = 0;
    std::uint64_t above = 0, broke = 0;
    for (std::size_t k = 0; k < n; ++k) {
        sum += results.balance[k];
        above += results.balance[k] > balance ? 1 : 0;
        broke += results.spins[k] < spins ? 1 : 0;
        f.sampledSpins += results.spins[k];
    }
    f.mean = static_cast<long double>(sum) / static_cast<long double>(n);
    long double squares = 0;
    for (std::int64_t b : results.balance) {
        const long double d = static_cast<long double>(b) - f.mean;
        squares += d * d;
    }
    f.deviation = std::sqrt(squares / static_cast<long double>(n));
    f.margin = n > 1 ? 1.96L * f.deviation / std::sqrt(static_cast<long double>(n)) : 0;
    f.aboveStart = static_cast<double>(above) / static_cast<double>(n);
    f.broke = static_cast<double>(broke) / static_cast<double>(n);

    std::vector<std::int64_t> sorted = results.balance;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < BankrollFigures::kPercentiles.size(); ++i)
        f.percentile[i] = sorted[nearestRankIndex(n, static_cast<std::uint64_t>(BankrollFigures::kPercentiles[i]))];

    std::vector<std::uint64_t> played = results.spins;
    const auto median = played.begin() + static_cast<std::ptrdiff_t>(nearestRankIndex(n, 50));
    std::nth_element(played.begin(), median, played.end());
    // A player who lasted has exactly `spins`, so a median below that means at least half went
    // broke.
    if (*median < spins) f.medianSpinsUntilBroke = *median;
    return f;
}

}  // namespace bv
