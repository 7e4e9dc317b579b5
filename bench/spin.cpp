// One whole flagship spin through the real controller in the real "machine2" scene, in
// fast-forward virtual time: from the spin press to the moment the buttons come back (the
// count's end, or the coin burst's end after a big win).
#include <benchmark/benchmark.h>

#include "session/game_components.h"
#include "session/session.h"
#include "machines/machine_controller.h"
#include "player/balance.h"
#include "player/player_keys.h"
#include "runtime/memory_settings_store.h"
#include "runtime/scene_loader.h"
#include "runtime/virtual_wall_clock.h"
#include "runtime/world.h"

namespace {

struct Machine2 {
    bv::MemorySettingsStore store;
    bv::VirtualWallClock clock;
    bv::RecordingAudioDevice audio;
    bv::ComponentFactories components;
    bv::World world{store, clock, audio};
    bv::MachineController* machine = nullptr;
    bv::GameObject* spinBtn = nullptr;
    std::uint64_t frames = 0;
    std::uint64_t commits = 0;  ///< store commits (a sync each on disk) made by the spins

    Machine2() {
        world.log().capture(false);
        bv::registerGameComponents(components);
        bv::registerSceneFiles(world, components, bv::assetDirectory());
        world.loadSceneNow("machine2");
        world.step(0);
        machine = world.find("machine2")->component<bv::MachineController>();
        spinBtn = world.find("spinBtn");
    }

    /// Press, then jump from wake-up to wake-up until the buttons are back.
    void spin() {
        // Keep the run stationary: the balance, the level counter and the plinko streak would
        // otherwise open popups and panels that pile up over millions of spins.
        bv::writeBalance(store, 1'000'000);
        store.setInt(bv::keys::kDiamond, 1);
        machine->totalSpin = 0;
        const auto before = world.frameCount();
        const auto commitsBefore = store.commits();
        machine->spinReel();
        while (!spinBtn->button()->interactable) {
            const auto wake = world.nextWakeIn();
            world.fastForward(wake && *wake > 1e-6 ? *wake : 1e-6);
        }
        frames += world.frameCount() - before;
        commits += store.commits() - commitsBefore;
        (void)world.takeStartedSounds();
    }
};

void report(benchmark::State& state, const Machine2& m) {
    state.counters["frames_per_spin"] =
        benchmark::Counter(static_cast<double>(m.frames) / static_cast<double>(state.iterations()));
    // What a spin costs the disk: one commit for a losing spin, one more to pay a win.
    state.counters["commits_per_spin"] =
        benchmark::Counter(static_cast<double>(m.commits) / static_cast<double>(state.iterations()));
}

// Spins with seeded random draws: the mix of outcomes the machine really deals (fast spins,
// big wins with their 4 s coin burst, the wheel).
void BM_FlagshipSpinRandom(benchmark::State& state) {
    Machine2 m;
    m.world.random().seed(7);
    for (auto _ : state) m.spin();
    report(state, m);
}
BENCHMARK(BM_FlagshipSpinRandom);

// The shortest cycle: a losing spin (blanks), three stops and a count of 0.
void BM_FlagshipSpinLosing(benchmark::State& state) {
    Machine2 m;
    for (auto _ : state) {
        m.world.random().rig({99, 0, 1, 3, 5});
        m.spin();
    }
    report(state, m);
}
BENCHMARK(BM_FlagshipSpinLosing);

// A paying spin with a full ten-step count (mixed line, 1 x 50).
void BM_FlagshipSpinCounted(benchmark::State& state) {
    Machine2 m;
    for (auto _ : state) {
        m.machine->winCount.setRunning(0);
        m.machine->betId = 2;
        m.machine->betAmount = 50;
        m.world.random().rig({99, 0, 4, 8, 10});
        m.spin();
    }
    report(state, m);
}
BENCHMARK(BM_FlagshipSpinCounted);

}  // namespace
