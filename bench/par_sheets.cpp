// How long `math par --all` takes: every shipped machine's exact par sheets (at a bet of 1 and
// at the top bet), with the data already loaded and with loading the files too.
#include <benchmark/benchmark.h>

#include <vector>

#include "bonus/spin_wheel.h"
#include "machine_data/machine_loader.h"
#include "math/par_summary.h"
#include "machine_data/machine_files.h"

namespace {

const std::vector<bv::MachineData>& shipped() {
    static const std::vector<bv::MachineData> machines = [] {
        std::vector<bv::MachineData> out;
        for (const auto& name : bv::machineNamesIn(BV_ASSET_DIR)) out.push_back(bv::loadMachine(name, BV_ASSET_DIR));
        return out;
    }();
    return machines;
}

void BM_AllParSheets(benchmark::State& state) {
    const auto& machines = shipped();
    for (auto _ : state) {
        for (const auto& data : machines) {
            bv::ParSummaryRow row = bv::summarizeMachine(data, bv::SpinWheel::kWinArray);
            benchmark::DoNotOptimize(row);
        }
    }
    state.counters["machines"] = static_cast<double>(machines.size());
}
BENCHMARK(BM_AllParSheets)->Unit(benchmark::kMillisecond);

// As the command runs: read and check each file, build its outcome table, then both sheets.
void BM_AllParSheetsFromFiles(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& name : bv::machineNamesIn(BV_ASSET_DIR)) {
            bv::ParSummaryRow row = bv::summarizeMachine(bv::loadMachine(name, BV_ASSET_DIR), bv::SpinWheel::kWinArray);
            benchmark::DoNotOptimize(row);
        }
    }
}
BENCHMARK(BM_AllParSheetsFromFiles)->Unit(benchmark::kMillisecond);

}  // namespace
