// How long the paytable takes to read one spin's stops, on the flagship's data.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "machine_data/machine_loader.h"
#include "machine_data/paytable_evaluator.h"

namespace {

const bv::MachineData& flagship() {
    static const bv::MachineData data = bv::loadMachine("machine2", BV_ASSET_DIR);
    return data;
}

// Stop triples as spins produce them (draw value r gives stop r / 2), spread over the table.
std::vector<std::array<double, 3>> spins(std::size_t count) {
    std::mt19937 engine(7);
    std::uniform_int_distribution<int> draw(0, 14);
    std::vector<std::array<double, 3>> out(count);
    for (auto& s : out) s = {draw(engine) * 0.5, draw(engine) * 0.5, draw(engine) * 0.5};
    return out;
}

void BM_EvaluateOneSpin(benchmark::State& state) {
    const bv::MachineData& data = flagship();
    const auto stops = spins(4096);
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& s = stops[i++ & 4095];
        bv::Evaluation e = bv::evaluate(data, s[0], s[1], s[2]);
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(BM_EvaluateOneSpin);

// The same line every time: the table entry stays in the nearest cache.
void BM_EvaluateSameSpin(benchmark::State& state) {
    const bv::MachineData& data = flagship();
    double s1 = 1, s2 = 0, s3 = 6;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s1);
        bv::Evaluation e = bv::evaluate(data, s1, s2, s3);
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(BM_EvaluateSameSpin);

// The readable row walk that fills the table, for comparison.
void BM_EvaluateByRows(benchmark::State& state) {
    const bv::MachineData& data = flagship();
    const auto stops = spins(4096);
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& s = stops[i++ & 4095];
        bv::Evaluation e = bv::evaluateByRows(data, s[0], s[1], s[2]);
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(BM_EvaluateByRows);

void BM_LoadFlagship(benchmark::State& state) {
    for (auto _ : state) {
        bv::MachineData data = bv::loadMachine("machine2", BV_ASSET_DIR);
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_LoadFlagship)->Unit(benchmark::kMillisecond);

}  // namespace
