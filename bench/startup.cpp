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
//
// BM_WindowFirstFrame starts the game itself in its window and reports the time from just
// before the exec to the first frame presented, as the game tells it (its monotonic clock at
// the first present, BRIGHTVAULT_FIRST_FRAME), beside the goal of 60 ms: with the silent
// sound driver named, and with none named, so SDL first probes sound systems that are not
// there. It needs a display: run it under xvfb-run.
//   bench_startup --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
//   xvfb-run -a -s '-screen 0 1080x1920x24' bench_startup --benchmark_filter=Window --benchmark_repetitions=5
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "session/session.h"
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

enum class SoundDriver { Silent, Probed };

/// Runs the game in its window until its first frame is shown; the milliseconds from the
/// exec to that present, negative when it did not report one.
double windowFirstFrameMs(SoundDriver sound) {
    char folder[] = "/tmp/bv-first-frame-XXXXXX";
    if (!::mkdtemp(folder)) return -1;
    const std::string dir = folder, report = dir + "/first_frame.txt", store = dir + "/store.db";
    // This environment, less what would change the run, and the run's own.
    auto replaced = [](std::string_view entry) {
        for (const char* own : {"SDL_AUDIODRIVER=", "SDL_VIDEODRIVER=", "BRIGHTVAULT_", "HOME=", "XDG_DATA_HOME=",
                                "XDG_CONFIG_HOME="})
            if (entry.starts_with(own)) return true;
        return false;
    };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (!replaced(*e)) env.emplace_back(*e);
    env.push_back("HOME=" + dir);
    env.push_back("XDG_DATA_HOME=" + dir + "/data");
    env.push_back("XDG_CONFIG_HOME=" + dir + "/config");
    env.push_back("BRIGHTVAULT_FIRST_FRAME=" + report);
    env.push_back("BRIGHTVAULT_QUIT_AFTER=0.05");
    if (sound == SoundDriver::Silent) env.emplace_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = BV_EXECUTABLE, storeFlag = "--store", storePath = store;
    char* argv[] = {exe.data(), storeFlag.data(), storePath.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    double ms = -1;
    if (spawned == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        long long shown = 0;
        if (FILE* f = std::fopen(report.c_str(), "r")) {
            if (std::fscanf(f, "first_frame_ns %lld", &shown) == 1) ms = static_cast<double>(shown - start) / 1e6;
            std::fclose(f);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return ms;
}

void BM_WindowFirstFrame(benchmark::State& state, SoundDriver sound) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    for (auto _ : state) {
        const double ms = windowFirstFrameMs(sound);
        if (ms < 0) {
            state.SkipWithError("the game reported no first frame");
            return;
        }
        state.SetIterationTime(ms / 1000);
    }
    state.counters["goal_ms"] = 60;
}
BENCHMARK_CAPTURE(BM_WindowFirstFrame, silent_sound_driver, SoundDriver::Silent)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_WindowFirstFrame, sound_drivers_probed, SoundDriver::Probed)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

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
