// Frame cost of the runtime: live tweens stepped per frame, routines resumed per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "runtime/component.h"
#include "runtime/memory_settings_store.h"
#include "runtime/virtual_wall_clock.h"
#include "runtime/world.h"

namespace {

// Times three kinds of frame work on a world built anew for each run: advancing tweens, resuming
// routines, and a whole step with both. Objects, tweens and routines are created before the timed
// loop, so only per-frame work counts. The world is declared last because members initialise in
// order and it is built from the other three.
struct Harness {
    bv::MemorySettingsStore store;
    bv::VirtualWallClock clock;
    bv::RecordingAudioDevice audio;
    bv::World world{store, clock, audio};
};

struct Owner : bv::Component {};

constexpr int kCount = 1000;
constexpr double kFrame = 1.0 / 60.0;

// 1,000 looping tweens on 1,000 objects; time per live tween per frame.
void BM_TweensPerFrame(benchmark::State& state) {
    Harness h;
    for (int i = 0; i < kCount; ++i) {
        auto& o = h.world.createRoot("o");
        // Endless loops keep the load constant: a 0.5 s leg lasts 30 frames, so finite tweens
        // would soon leave nothing to time.
        h.world.tweens().to(o, bv::TweenProperty::LocalY, 100, 0.5).ease(bv::Ease::OutQuad).loops(-1, bv::LoopType::Yoyo);
    }
    double now = 0;
    for (auto _ : state) {
        now += kFrame;
        h.world.tweens().advance(now);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
    // Inverting the rate gives seconds per tween: 1,000,000 tween steps in 0.02 s yield 2e-8, or
    // 20 ns.
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kCount), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweensPerFrame);

// 1,000 routines each waiting one frame at a time; time per resume.
void BM_RoutineResumes(benchmark::State& state) {
    Harness h;
    auto& owner = h.world.createRoot("owner").addComponent<Owner>();
    // Captures nothing, so the suspended coroutines hold no reference to this local lambda.
    auto loop = []() -> bv::Routine {
        for (;;) co_await bv::waitSeconds(0);
    };
    for (int i = 0; i < kCount; ++i) owner.startRoutine(loop());
    double now = 0;
    for (auto _ : state) {
        now += kFrame;
        // Time moves first, so that resumeDue sees the new frame's time.
        h.world.scheduler().setNow(now, now);
        h.world.scheduler().resumeDue();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kCount), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResumes);

// A whole frame of the world with 1,000 tweens and 1,000 routines live.
void BM_WorldFrame(benchmark::State& state) {
    Harness h;
    auto& owner = h.world.createRoot("owner").addComponent<Owner>();
    auto loop = []() -> bv::Routine {
        for (;;) co_await bv::waitSeconds(0);
    };
    for (int i = 0; i < kCount; ++i) {
        owner.startRoutine(loop());
        auto& o = h.world.createRoot("o");
        h.world.tweens().to(o, bv::TweenProperty::Alpha, 1, 0.5).loops(-1, bv::LoopType::Yoyo);
    }
    // Takes the frame's length, not the running total passed to advance and setNow.
    for (auto _ : state) h.world.step(kFrame);
}
BENCHMARK(BM_WorldFrame);

}  // namespace
