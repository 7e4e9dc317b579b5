// Frame cost of the runtime: live tweens stepped per frame, routines resumed per frame. Each
// prints its figure (ns_per_tween, ns_per_resume) beside its goal (goal_ns) where it has one.
//   bench_runtime --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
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

enum class Stepping { EveryFrame, Lazy };

// 1,000 looping tweens on 1,000 objects; time per live tween per frame. Stepped: each tween is
// stepped every frame (what a frame costs for tweens that are drawn). Lazy: forever-looping
// tweens are left unstepped until their object is read, and nothing reads them here, so a
// frame walks none of them: this is the cost of the lazy path's bookkeeping alone.
void BM_TweensPerFrame(benchmark::State& state, Stepping stepping) {
    Harness h;
    h.world.tweens().setLazy(stepping == Stepping::Lazy);
    for (int i = 0; i < kCount; ++i) {
        auto& o = h.world.createRoot("o");
        h.world.tweens().to(o, bv::TweenProperty::LocalY, 100, 0.5).ease(bv::Ease::OutQuad).loops(-1, bv::LoopType::Yoyo);
    }
    double now = 0;
    for (auto _ : state) {
        now += kFrame;
        h.world.tweens().advance(now);
    }
    if (stepping == Stepping::EveryFrame && h.world.roots().back()->transform().localPosition.y == 0 && now > 1)
        state.SkipWithError("the tweens were not stepped");
    state.SetItemsProcessed(state.iterations() * kCount);
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kCount), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (stepping == Stepping::EveryFrame) state.counters["goal_ns"] = 5;
}
BENCHMARK_CAPTURE(BM_TweensPerFrame, stepped, Stepping::EveryFrame);
BENCHMARK_CAPTURE(BM_TweensPerFrame, lazy, Stepping::Lazy);

// 1,000 routines each waiting one frame at a time; time per resume.
void BM_RoutineResumes(benchmark::State& state) {
    Harness h;
    auto& owner = h.world.createRoot("owner").addComponent<Owner>();
    auto loop = []() -> bv::Routine {
        for (;;) co_await bv::waitSeconds(0);
    };
    for (int i = 0; i < kCount; ++i) owner.startRoutine(loop());
    double now = 0;
    for (auto _ : state) {
        now += kFrame;
        h.world.scheduler().setNow(now, now);
        h.world.scheduler().resumeDue();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kCount), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["goal_ns"] = 20;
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
