// Start-up to the first drawn frame of the splash: the session (store in memory, the
// game's sound device), the first world step (which loads the splash), the offscreen
// renderer — made while worker threads rasterise the splash's artwork, as the window does
// it — and the first drawn frame, finished by the GPU. The splash's own three seconds are
// not part of it.
//
// BM_StartupFreshProcess runs each start-up in a new process of this program, so nothing is
// warm but the operating system's file cache; BM_StartupInProcess repeats it with fresh
// objects in this process. The counters split the time: session, first step, renderer
// (with the rasterising going on beside it), waiting for the rasters and uploading them,
// first draw, and the same frame drawn again. raster_ms is the rasterising alone, measured
// on its own afterwards (no renderer being made beside it).
//   bench_startup --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/session.h"
#include "desktop/offscreen_frames.h"
#include "desktop/sdl_audio_device.h"
#include "desktop/sprite_prefetch.h"
#include "runtime/world.h"

extern char** environ;

namespace {

using namespace bv;
using Clock = std::chrono::steady_clock;

constexpr const char* kChildFlag = "--startup-child";

struct Phases {
    double session = 0, step = 0, renderer = 0, adopt = 0, draw = 0, redraw = 0, raster = 0;
    [[nodiscard]] double total() const { return session + step + renderer + adopt + draw; }
    void add(const Phases& p) {
        session += p.session, step += p.step, renderer += p.renderer, adopt += p.adopt, draw += p.draw;
        redraw += p.redraw, raster += p.raster;
    }
};

double msSince(Clock::time_point& mark) {
    const auto now = Clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - mark).count();
    mark = now;
    return ms;
}

/// One start-up, as the game starts in a window: the splash is asked for before the first
/// frame and loaded by it.
bool startOnce(int width, OffscreenBackend backend, Phases& out) {
    const int height = width * 16 / 9;
    const std::filesystem::path art = assetDirectory() / "art";
    auto mark = Clock::now();
    SessionOptions options;
    options.inMemory = true;
    options.audio = std::make_unique<SdlAudioDevice>();
    options.services = ServiceMode::Local;
    Session session(std::move(options));
    session.world().loadScene("splash");
    out.session = msSince(mark);

    session.world().screenSize = {static_cast<float>(width), static_cast<float>(height)};
    session.world().step(1.0 / 60);
    out.step = msSince(mark);

    SpritePrefetch prefetch(session.world(), width, height, art);
    OffscreenCamera camera(width, height, RenderAssets{art, {}}, backend);
    if (!camera.ready()) return false;
    out.renderer = msSince(mark);

    camera.sceneRenderer()->adopt(prefetch);
    out.adopt = msSince(mark);

    camera.draw(session.world());
    camera.finish();
    out.draw = msSince(mark);

    camera.draw(session.world());
    camera.finish();
    out.redraw = msSince(mark);

    SpritePrefetch again(session.world(), width, height, art);
    again.take();
    out.raster = msSince(mark);
    return session.world().find("splash") != nullptr;
}

void report(benchmark::State& state, const Phases& sum, int runs) {
    const double n = runs > 0 ? runs : 1;
    state.counters["session_ms"] = sum.session / n;
    state.counters["step_ms"] = sum.step / n;
    state.counters["renderer_ms"] = sum.renderer / n;
    state.counters["adopt_ms"] = sum.adopt / n;
    state.counters["draw_ms"] = sum.draw / n;
    state.counters["redraw_ms"] = sum.redraw / n;
    state.counters["raster_ms"] = sum.raster / n;
}

const char* backendArg(OffscreenBackend b) { return b == OffscreenBackend::Software ? "software" : "gpu"; }

/// Runs this program as a start-up child and reads back its phases.
bool startInChild(int width, OffscreenBackend backend, Phases& out) {
    std::array<char, 4096> self{};
    const ssize_t len = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (len <= 0) return false;
    int fds[2];
    if (::pipe(fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string widthText = std::to_string(width);
    std::string flag = kChildFlag;
    std::string backendText = backendArg(backend);
    char* argv[] = {self.data(), flag.data(), widthText.data(), backendText.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.data(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string text;
    if (spawned == 0) {
        char buf[256];
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    if (spawned != 0) return false;
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    // The last line is the child's report; SDL may have logged before it.
    const auto at = text.rfind("phases ");
    return at != std::string::npos &&
           std::sscanf(text.c_str() + at, "phases %lf %lf %lf %lf %lf %lf %lf", &out.session, &out.step, &out.renderer,
                       &out.adopt, &out.draw, &out.redraw, &out.raster) == 7;
}

void BM_StartupFreshProcess(benchmark::State& state, OffscreenBackend backend) {
    Phases sum;
    int runs = 0;
    for (auto _ : state) {
        Phases p;
        if (!startInChild(static_cast<int>(state.range(0)), backend, p)) {
            state.SkipWithError("the start-up child failed");
            return;
        }
        state.SetIterationTime(p.total() / 1000);
        sum.add(p);
        ++runs;
    }
    report(state, sum, runs);
}
BENCHMARK_CAPTURE(BM_StartupFreshProcess, gpu, OffscreenBackend::Automatic)
    ->Arg(540)->Arg(1080)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartupFreshProcess, software, OffscreenBackend::Software)
    ->Arg(540)->Arg(1080)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartupInProcess(benchmark::State& state, OffscreenBackend backend) {
    Phases sum;
    int runs = 0;
    for (auto _ : state) {
        Phases p;
        if (!startOnce(static_cast<int>(state.range(0)), backend, p)) {
            state.SkipWithError("no first frame");
            return;
        }
        state.SetIterationTime(p.total() / 1000);
        sum.add(p);
        ++runs;
    }
    report(state, sum, runs);
}
BENCHMARK_CAPTURE(BM_StartupInProcess, gpu, OffscreenBackend::Automatic)
    ->Arg(540)->Arg(1080)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// Its own main: the same program is the start-up child.
int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], kChildFlag) == 0) {
        Phases p;
        const auto backend = std::strcmp(argv[3], "software") == 0 ? OffscreenBackend::Software
                                                                   : OffscreenBackend::Automatic;
        if (!startOnce(std::atoi(argv[2]), backend, p)) return 1;
        std::printf("phases %f %f %f %f %f %f %f\n", p.session, p.step, p.renderer, p.adopt, p.draw, p.redraw, p.raster);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
