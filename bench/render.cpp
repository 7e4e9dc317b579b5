// The cost of one drawn frame of the flagship machine at 1080 x 1920 offscreen, on the GPU
// path (OpenGL through EGL when the machine offers it) and on SDL's software renderer. A
// GPU frame is timed until the GPU has finished it, not only until the calls return.
// Each frame benchmark prints, beside its time, its floor: one blended copy of a whole
// 1080 x 1920 texture onto the output on the same renderer, measured in the same run
// (floor_ms), and the frame's goal (goal_ms). The `every_call` cases draw each frame call by
// call, without the standing layer, as a frame is drawn the first time.
//   bench_render --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include <SDL2/SDL.h>

#include "session/session.h"
#include "runtime/hit_test.h"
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

/// The floor of a frame: one blended copy of a texture as large as the output, in ms.
double fullScreenCopyMs(OffscreenCamera& camera) {
    SDL_Renderer* r = camera.sceneRenderer() ? camera.sceneRenderer()->sdlRenderer() : nullptr;
    if (!r) return 0;
    using Texture = std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)>;
    const Texture texture{SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight),
                          &SDL_DestroyTexture};
    if (!texture) return 0;
    std::vector<Uint32> pixels(static_cast<std::size_t>(kWidth) * kHeight, 0x80c08040u);
    SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), kWidth * 4);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    constexpr int kCopies = 20;
    SDL_RenderCopy(r, texture.get(), nullptr, nullptr);
    camera.finish();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCopies; ++i) {
        SDL_RenderCopy(r, texture.get(), nullptr, nullptr);
        SDL_RenderFlush(r);
    }
    camera.finish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kCopies;
}

enum class Layer { Standing, EveryCall };

/// The frame benchmarks' cases: the backend and whether the standing layer is used.
struct FrameCase {
    OffscreenBackend backend;
    Layer layer;
};

void printFloor(benchmark::State& state, OffscreenCamera& camera, double goalMs) {
    state.counters["floor_ms"] = fullScreenCopyMs(camera);
    state.counters["goal_ms"] = goalMs;
    state.counters["layer_calls"] = static_cast<double>(camera.sceneRenderer()->standingCalls());
    state.counters["calls"] = static_cast<double>(camera.sceneRenderer()->lastFrameCalls());
}

/// The machine standing still, as a player sees it waiting for a spin: only its idle lights
/// breathe. Each frame advances the game by 1/60 s (not timed) and is drawn.
void BM_FlagshipFrame(benchmark::State& state, FrameCase c) {
    Flagship machine;
    OffscreenCamera camera(kWidth, kHeight, assets(), c.backend);
    if (!cameraFits(state, camera, c.backend)) return;
    camera.sceneRenderer()->setStandingLayer(c.layer == Layer::Standing);
    machine.world.step(3);  // past the splash of the first lights
    for (int i = 0; i < 60; ++i) {
        machine.world.step(1.0 / 60);
        camera.draw(machine.world);
    }
    camera.finish();
    for (auto _ : state) {
        state.PauseTiming();
        machine.world.step(1.0 / 60);
        state.ResumeTiming();
        camera.draw(machine.world);
        camera.finish();
    }
    printFloor(state, camera, 3);
}
BENCHMARK_CAPTURE(BM_FlagshipFrame, gpu, FrameCase{OffscreenBackend::Automatic, Layer::Standing})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FlagshipFrame, software, FrameCase{OffscreenBackend::Software, Layer::Standing})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FlagshipFrame, software_every_call, FrameCase{OffscreenBackend::Software, Layer::EveryCall})
    ->Unit(benchmark::kMillisecond);

/// The reels turning: each frame advances the game by 1/60 s (not timed) and is drawn. A
/// new spin starts whenever the button can be pressed again.
void BM_FlagshipSpinningFrame(benchmark::State& state, FrameCase c) {
    Flagship machine;
    OffscreenCamera camera(kWidth, kHeight, assets(), c.backend);
    if (!cameraFits(state, camera, c.backend)) return;
    camera.sceneRenderer()->setStandingLayer(c.layer == Layer::Standing);
    auto frame = [&] {
        machine.world.step(1.0 / 60);
        const GameObject* button = machine.world.find("spinBtn");
        if (button && button->button() && button->button()->interactable) machine.spin();
    };
    for (int i = 0; i < 60; ++i) {
        frame();
        camera.draw(machine.world);
    }
    camera.finish();
    for (auto _ : state) {
        state.PauseTiming();
        frame();
        state.ResumeTiming();
        camera.draw(machine.world);
        camera.finish();
    }
    printFloor(state, camera, 4);
}
BENCHMARK_CAPTURE(BM_FlagshipSpinningFrame, gpu, FrameCase{OffscreenBackend::Automatic, Layer::Standing})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FlagshipSpinningFrame, software, FrameCase{OffscreenBackend::Software, Layer::Standing})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FlagshipSpinningFrame, software_every_call,
                  FrameCase{OffscreenBackend::Software, Layer::EveryCall})
    ->Unit(benchmark::kMillisecond);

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
