// How fast `math session` samples: whole player sessions drawn from the flagship's exact
// outcome law, one thread. "spins/s" counts the spins actually sampled (a broke player's
// session ends early); the aim is at least 50 M a second per core.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>

#include "math/bankroll_sampler.h"
#include "bonus/spin_wheel.h"
#include "machine_data/machine_loader.h"
#include "math/outcome_distribution.h"

namespace {

bv::BankrollTable flagshipTable(std::int64_t bet) {
    const bv::MachineData data = bv::loadMachine("machine2", BV_ASSET_DIR);
    return {bv::spinOutcomes(bv::computeParSheet(data, bet, bv::SpinWheel::kWinArray)), bet};
}

/// Players of `spins` spins from `balance` at `bet`, as the command plays them.
void bankrolls(benchmark::State& state, std::int64_t balance, std::int64_t bet, std::uint64_t spins) {
    const bv::BankrollTable table = flagshipTable(bet);
    constexpr std::uint64_t kPlayers = 1000;
    bv::BankrollResults results{std::vector<std::int64_t>(kPlayers), std::vector<std::uint64_t>(kPlayers)};
    std::atomic<std::uint64_t> done{0};
    std::uint64_t seed = 1, sampled = 0;
    for (auto _ : state) {
        sampled += bv::sampleBankrolls(table, balance, spins, seed++, 0, kPlayers, results, done);
        benchmark::DoNotOptimize(results.balance.data());
    }
    state.counters["spins/s"] = benchmark::Counter(static_cast<double>(sampled), benchmark::Counter::kIsRate);
    state.counters["players/s"] =
        benchmark::Counter(static_cast<double>(kPlayers * state.iterations()), benchmark::Counter::kIsRate);
}

// Nobody goes broke: every player plays all 1000 spins.
void BM_BankrollsLongPlay(benchmark::State& state) { bankrolls(state, 10'000'000, 3, 1000); }
BENCHMARK(BM_BankrollsLongPlay)->Unit(benchmark::kMillisecond);

// 200,000 credits at the top bet of 50,000: many players go broke within a few spins and
// stop early, so the per-player start-up counts for more.
void BM_BankrollsGoingBroke(benchmark::State& state) { bankrolls(state, 200'000, 50'000, 1000); }
BENCHMARK(BM_BankrollsGoingBroke)->Unit(benchmark::kMillisecond);

// One spin each: the cost of starting a player's stream.
void BM_BankrollsOfOneSpin(benchmark::State& state) { bankrolls(state, 50'000, 100, 1); }
BENCHMARK(BM_BankrollsOfOneSpin)->Unit(benchmark::kMicrosecond);

}  // namespace
