// Reading a machine file whose objects hold many keys: the time per key stays flat as the
// count grows (a file of n keys costs O(n), not O(n^2)). The keys are refused afterwards as
// unknown, as a hostile file's would be; the figure is the parse and the check up to there.
//   bench_machine_json
#include <benchmark/benchmark.h>

#include <string>

#include "machine_data/machine_data.h"
#include "machine_data/machine_loader.h"

namespace {

void BM_ManyKeys(benchmark::State& state) {
    std::string text = "{\"symbols\": {";
    for (std::int64_t i = 0; i < state.range(0); ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":\"x\"";
    text += "}, \"name\": \"many\"}";
    for (auto _ : state) {
        try {
            (void)bv::parseMachineData(text, "many.json");
        } catch (const bv::MachineDataError&) {
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ManyKeys)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
