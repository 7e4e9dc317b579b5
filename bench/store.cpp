// The cost of one committed, fully synced settings write: what every bet and every
// payout pays once.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "player/balance_text.h"
#include "player/store_preparation.h"
#include "player/player_keys.h"
#include "runtime/log.h"
#include "runtime/sqlite_settings_store.h"

namespace {

namespace fs = std::filesystem;

// The store file sits under TMPDIR (or /tmp): the figure is that file system's fsync.
class TempStore {
public:
    TempStore() {
        std::string pattern = (fs::temp_directory_path() / "bv-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
    }
    ~TempStore() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;
    [[nodiscard]] fs::path file() const { return dir_ / "store.sqlite3"; }

private:
    fs::path dir_;
};

void BM_CommittedBalanceWrite(benchmark::State& state) {
    const TempStore temp;
    bv::SqliteSettingsStore store(temp.file());
    double balance = 50000;
    for (auto _ : state) {
        store.setString(bv::keys::kBalanceDouble, bv::balanceText(balance));
        balance += 1;
    }
}
BENCHMARK(BM_CommittedBalanceWrite)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

void BM_BalanceRead(benchmark::State& state) {
    const TempStore temp;
    bv::SqliteSettingsStore store(temp.file());
    store.setString(bv::keys::kBalanceDouble, "1234567");
    for (auto _ : state) benchmark::DoNotOptimize(store.getString(bv::keys::kBalanceDouble, "0"));
}
BENCHMARK(BM_BalanceRead)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// A start on a store that a killed run left owing `range(0)` wins: opening the file and the
// whole start-up preparation, which pays them all.
void BM_StartOwingWins(benchmark::State& state) {
    const TempStore temp;
    for (auto _ : state) {
        state.PauseTiming();
        {
            bv::SqliteSettingsStore store(temp.file());
            store.transaction([&] {
                for (std::int64_t i = 0; i < state.range(0); ++i) store.recordOwed("spin", 10);
            });
        }
        state.ResumeTiming();
        bv::SqliteSettingsStore store(temp.file());
        bv::Log log;
        bv::prepareStore(store, log);
        benchmark::DoNotOptimize(store.getString(bv::keys::kBalanceDouble, "0"));
    }
}
BENCHMARK(BM_StartOwingWins)->Arg(1)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
