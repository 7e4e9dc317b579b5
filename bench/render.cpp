// The cost of one drawn frame of the flagship machine at 1080 x 1920 offscreen, on the GPU
// path (OpenGL through EGL when the machine offers it) and on SDL's software renderer. A
// GPU frame is timed until the GPU has finished it, not only until the calls return.
//   bench_render --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <memory>

#include "app/session.h"
#include "desktop/hit_test.h"
#include "desktop/offscreen_frames.h"
#include "runtime/world.h"

namespace {

using namespace bv;

constexpr int kWidth = 1080, kHeight = 1920;

/// The machine scene as a fresh player first sees it, store in memory.
struct Flagship {
    Session session{[] {
        SessionOptions o;
        o.inMemory = true;
        o.virtualClock = true;
        o.seed = 7;
        return o;
    }()};
    World& world = session.world();

    Flagship() {
        world.screenSize = {kWidth, kHeight};
        world.loadSceneNow("machine2");
        world.step(0);
    }
    /// Holds the spin button down for a frame and lets go; the reels start turning.
    void spin() {
        GameObject* button = world.find("spinBtn");
        if (!button) return;
        world.input().push({InputEvent::Kind::Press, button->handle()});
        world.step(1.0 / 60);
        world.input().push({InputEvent::Kind::Release, button->handle()});
        world.step(1.0 / 60);
    }
};

RenderAssets assets() { return RenderAssets{assetDirectory() / "art", {}}; }

bool cameraFits(benchmark::State& state, const OffscreenCamera& camera, OffscreenBackend backend) {
    if (!camera.ready()) {
        state.SkipWithError("no offscreen renderer");
        return false;
    }
    if (backend == OffscreenBackend::Automatic && !camera.accelerated()) {
        state.SkipWithError("no GPU renderer here (SDL_VIDEODRIVER=dummy?)");
        return false;
    }
    return true;
}

/// The machine standing still, every raster already made.
void BM_FlagshipFrame(benchmark::State& state, OffscreenBackend backend) {
    Flagship machine;
    OffscreenCamera camera(kWidth, kHeight, assets(), backend);
    if (!cameraFits(state, camera, backend)) return;
    camera.draw(machine.world);
    camera.finish();
    for (auto _ : state) {
        camera.draw(machine.world);
        camera.finish();
    }
}
BENCHMARK_CAPTURE(BM_FlagshipFrame, gpu, OffscreenBackend::Automatic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FlagshipFrame, software, OffscreenBackend::Software)->Unit(benchmark::kMillisecond);

/// The reels turning: each frame advances the game by 1/60 s (not timed) and is drawn. A
/// new spin starts whenever the button can be pressed again.
void BM_FlagshipSpinningFrame(benchmark::State& state, OffscreenBackend backend) {
    Flagship machine;
    OffscreenCamera camera(kWidth, kHeight, assets(), backend);
    if (!cameraFits(state, camera, backend)) return;
    machine.spin();
    camera.draw(machine.world);
    camera.finish();
    for (auto _ : state) {
        state.PauseTiming();
        machine.world.step(1.0 / 60);
        const GameObject* button = machine.world.find("spinBtn");
        if (button && button->button() && button->button()->interactable) machine.spin();
        state.ResumeTiming();
        camera.draw(machine.world);
        camera.finish();
    }
}
BENCHMARK_CAPTURE(BM_FlagshipSpinningFrame, gpu, OffscreenBackend::Automatic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FlagshipSpinningFrame, software, OffscreenBackend::Software)->Unit(benchmark::kMillisecond);

/// A screenshot's extra cost on the GPU path: reading the whole frame back.
void BM_FlagshipFrameReadBack(benchmark::State& state) {
    Flagship machine;
    OffscreenCamera camera(kWidth, kHeight, assets());
    if (!cameraFits(state, camera, OffscreenBackend::Automatic)) return;
    camera.draw(machine.world);
    for (auto _ : state) {
        camera.draw(machine.world);
        benchmark::DoNotOptimize(camera.pixel(kWidth / 2, kHeight / 2));
    }
}
BENCHMARK(BM_FlagshipFrameReadBack)->Unit(benchmark::kMillisecond);

void BM_FlagshipHitTest(benchmark::State& state) {
    Flagship machine;
    const CanvasFit fit = CanvasFit::forOutput(kWidth, kHeight);
    for (auto _ : state) benchmark::DoNotOptimize(hitTest(machine.world, fit, kWidth / 2.0f, kHeight * 0.85f));
}
BENCHMARK(BM_FlagshipHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
