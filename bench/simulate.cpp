// math simulate's throughput, and the cost of a flagship spin however long its bet ladder
// has grown.
//
//   build/release/bench/bench_simulate                       # the short default runs
//   build/release/bench/bench_simulate --benchmark_filter=Simulate
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ostream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "session/game_components.h"
#include "session/session.h"
#include "math_commands/simulate_command.h"
#include "machines/machine_controller.h"
#include "player/balance.h"
#include "player/bet_ladder.h"
#include "player/player_keys.h"
#include "runtime/memory_settings_store.h"
#include "runtime/scene_loader.h"
#include "runtime/virtual_wall_clock.h"
#include "runtime/world.h"

namespace {

/// Swallows what the command prints.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

void tap(bv::World& world, bv::GameObject& button) {
    world.input().push({bv::InputEvent::Kind::Press, button.handle()});
    world.input().push({bv::InputEvent::Kind::Release, button.handle()});
    world.step(0);
}

/// Spins of machine2 through `math simulate` on `threads` worlds (one per thread), the
/// scene loads included; `spins_per_core` is the rate each thread keeps up.
void BM_Simulate(benchmark::State& state) {
    const auto threads = static_cast<std::uint64_t>(state.range(0));
    const std::uint64_t spins = 10000 * threads;
    NullBuffer sink;
    std::ostream out(&sink), err(&sink);
    const std::vector<std::string> words{"machine2", "--spins", std::to_string(spins), "--threads",
                                         std::to_string(threads), "--seed", "3"};
    for (auto _ : state)
        if (bv::runSimulateCommand(words, out, err) != 0) state.SkipWithError("math simulate failed");
    state.counters["spins_per_core"] = benchmark::Counter(static_cast<double>(spins / threads),
                                                          benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Simulate)
    ->Arg(1)
    ->Arg(std::max(1u, std::thread::hardware_concurrency()))
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

/// A flagship spin past ten million, a level-up at every count end (each raises the top bet
/// by 3,000), on a ladder that already holds `range(0)` raises: the cost must not grow with
/// the ladder (10 M simulated spins raise it about 450,000 times).
void BM_FlagshipSpinOverALongLadder(benchmark::State& state) {
    bv::MemorySettingsStore store;
    bv::VirtualWallClock clock;
    bv::RecordingAudioDevice audio;
    bv::ComponentFactories components;
    bv::World world{store, clock, audio};
    world.log().capture(false);
    world.recordStartedSounds(false);
    bv::registerGameComponents(components);
    bv::registerSceneFiles(world, components, bv::assetDirectory());

    std::vector<int> ladder{3, 10, 50, 100, 250, 500, 1000, 10000, 25000, 50000, 75000, 100000};
    for (std::int64_t i = 0; i < state.range(0); ++i) ladder.push_back(ladder.back() + 3000);
    store.setString(bv::keys::kMaxBetVal, bv::joinLadder(ladder));
    store.setString(bv::keys::kTenMillion, "true");
    bv::writeBalance(store, 1e15);
    world.loadSceneNow("machine2");
    world.step(0);
    auto* machine = world.find("machine2")->component<bv::MachineController>();
    bv::GameObject* spinBtn = world.find("spinBtn");
    world.random().seed(7);

    for (auto _ : state) {
        store.setInt(bv::keys::kDiamond, 22);  // the count's end levels up
        machine->totalSpin = 0;                // no plinko panel
        machine->spinReel();
        while (!spinBtn->button()->interactable || world.find("spinWheelGame") || world.find("spinWheelPop")) {
            const auto wake = world.nextWakeIn();
            world.fastForward(wake && *wake > 1e-6 ? *wake : 1e-6);
            // The wheel, when it opens: turn it and close its result.
            for (const char* name : {"spinWheelBtn", "removeSpinPop"})
                if (bv::GameObject* b = world.find(name); b && b->button()->interactable) tap(world, *b);
        }
        if (bv::GameObject* pop = world.find("levelUpPop")) world.destroy(*pop);  // pays the reward
        world.step(0);
    }
    state.counters["ladder_entries"] = static_cast<double>(machine->betVal.size());
}
BENCHMARK(BM_FlagshipSpinOverALongLadder)->Arg(0)->Arg(100'000)->Arg(500'000)->Unit(benchmark::kMicrosecond);

}  // namespace
