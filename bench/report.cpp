// How long `math report` takes: one machine's page (its par sheets, a bankroll fan and two
// short simulation runs at each bet of its ladder, and the plinko board) on one thread, which
// should stay under 2 s; and every machine's pages with the comparison, on the machine's
// threads, which should stay under 10 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "math_commands/report_command.h"

namespace {

std::filesystem::path scratch(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("bv-bench-report-" + name);
    std::filesystem::create_directories(dir);
    return dir;
}

void report(benchmark::State& state, std::vector<std::string> words) {
    for (auto _ : state) {
        std::ostringstream out, err;
        if (bv::runReportCommand(words, out, err) != 0) throw std::runtime_error(err.str());
    }
}

// The flagship has the longest ladder (twelve bets).
void BM_ReportOneMachine(benchmark::State& state) {
    report(state, {"machine2", "--out", (scratch("one") / "machine2.html").string(), "--threads", "1"});
}
BENCHMARK(BM_ReportOneMachine)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime()->MeasureProcessCPUTime();

void BM_ReportAllMachines(benchmark::State& state) {
    report(state, {"--all", "--out", scratch("all").string()});
}
BENCHMARK(BM_ReportAllMachines)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
