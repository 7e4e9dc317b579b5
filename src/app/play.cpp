#include "app/play.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <ostream>

#include "driver/driver.h"
#include "session/held_ad_network.h"
#include "app/quit_signals.h"
#include "app/script_recorder.h"
#include "session/session.h"
#include "app/window_settings.h"
#include "platform/xdg_paths.h"
#include "player/start_up_settlement.h"
#include "player/store_preparation.h"
#include "runtime/output_file.h"
#include "runtime/virtual_wall_clock.h"

#ifdef BV_HAVE_DESKTOP
#include "desktop/desktop_app.h"
#include "desktop/offscreen_frames.h"
#include "desktop/sdl_audio_device.h"
#endif

namespace bv {

namespace {
bool displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

/// A path as the player can type it from the current folder: relative below it, else whole.
std::string asTyped(const std::filesystem::path& path) {
    std::error_code ec;
    const auto here = std::filesystem::current_path(ec);
    if (!ec) {
        const auto rel = path.lexically_relative(here);
        if (!rel.empty() && *rel.begin() != "..") return (std::filesystem::path(".") / rel).string();
    }
    return path.string();
}

/// What to run instead of the window: a short session of the real game, headless, with this
/// very executable and the example script shipped beside the assets.
std::string noDisplayMessage() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string program = ec ? "brightvault" : asTyped(self);
    const auto example = assetDirectory().parent_path() / "examples" / "first_session.script";
    return "brightvault: no display is available to open the game window.\n"
           "Play a short session headless instead:\n"
           "  " + program + " --headless --script " + asTyped(example) + "\n";
}
}  // namespace

int playInWindow(const std::optional<std::string>& storePath, std::optional<std::uint64_t> seed, std::ostream& err,
                 const std::optional<std::string>& startScene, ScriptRecorder* recorder) {
    if (!displayAvailable()) {
        err << noDisplayMessage();
        return 1;
    }
#ifdef BV_HAVE_DESKTOP
    std::optional<double> quitAfter;
    if (const char* after = std::getenv("BRIGHTVAULT_QUIT_AFTER"); after && *after) {
        quitAfter = quitAfterSeconds(after);
        if (!quitAfter) {
            err << "brightvault: BRIGHTVAULT_QUIT_AFTER takes a number of seconds of 0 or more, not \"" << after
                << "\"\n";
            return 1;
        }
    }
    // Files the window writes at its end, checked before anything runs.
    const std::vector<std::filesystem::path> spared = storesToSpare(storePath);
    std::optional<std::filesystem::path> exitShot, exitDump, firstFrameFile;
    for (auto [variable, into] : {std::pair{"BRIGHTVAULT_EXIT_SHOT", &exitShot}, std::pair{"BRIGHTVAULT_EXIT_DUMP", &exitDump},
                                  std::pair{"BRIGHTVAULT_FIRST_FRAME", &firstFrameFile}}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        if (const auto why = outputRefusal(value, spared)) {
            err << "brightvault: " << variable << ": cannot write " << value << ": " << *why << "\n";
            return 1;
        }
        *into = value;
    }
    // Before the session and SDL: SDL leaves handlers that are already set in place.
    const QuitSignals signals;
    // Each launch plays its own reels; --seed (or a recording's seed line) repeats a session.
    const std::uint64_t chosenSeed = seed ? *seed : (std::uint64_t{std::random_device{}()} << 32) | std::random_device{}();
    SessionOptions so;
    if (storePath) so.storePath = *storePath;
    so.seed = chosenSeed;
    // The sound device opens once the first frame is on the screen, on a thread of its own:
    // a slow or missing device never holds up the picture.
    auto audio = std::make_unique<SdlAudioDevice>(SdlAudioDevice::Opening::Later);
    SdlAudioDevice* sound = audio.get();
    so.audio = std::move(audio);
    so.services = ServiceMode::Local;
    so.virtualClock = recorder != nullptr;
    Session session(std::move(so));
    FinishRecording finishing{recorder};
    World& world = session.world();
    if (startScene && !world.hasScene(*startScene)) {
        err << "brightvault: there is no scene named \"" << *startScene << "\"\n";
        return 2;
    }
    if (startScene) world.kept<StartUpSettlement>().add(prepareStore(world.store(), world.log()));
    const std::string firstScene = startScene ? *startScene : "splash";
    DesktopOptions options;
    if (recorder) {
        auto& clock = static_cast<VirtualWallClock&>(session.clock());
        clock.setNow(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
        recorder->begin(world, chosenSeed, "a window session");
        HeldAdNetwork& ads = session.services().holdAdEvents();
        // The first scene loads as a replay's scene line loads it; ad events reach the game
        // as its ad lines do: each between frames, in a frame of no time of its own.
        options.recording = DesktopOptions::Recording{
            [&world, &ads, recorder, firstScene, loaded = false]() mutable {
                if (!loaded) {
                    loaded = true;
                    recorder->note("the window's screen was " + std::to_string(static_cast<int>(world.screenSize.x)) +
                                   "x" + std::to_string(static_cast<int>(world.screenSize.y)) +
                                   " pixels: --size gives a replay the same");
                    recorder->line("scene " + firstScene, true);
                    world.loadSceneNow(firstScene);
                    world.step(0);
                }
                // Input a service pushed during the last frame (the sign-in prompt takes the
                // game's focus) gets a frame of its own too, and so a line.
                if (world.input().pending()) world.step(0);
                for (const AdLine& line : adLines(ads.takeReported())) {
                    recorder->line(line.text, true);
                    for (const AdEvent& e : line.events) ads.letThrough(e);
                    world.step(0);
                }
            },
            [recorder] { recorder->finish(); }};
    } else {
        // Loaded by the first frame, once the window has given the world its screen size.
        world.loadScene(firstScene);
    }
    options.quitSignalled = [&signals] { return signals.requested(); };
    // Written on the way out: a file that cannot be written is said, and the game ends as it would.
    const auto keep = [&spared, &err](const std::filesystem::path& file, const std::string& bytes) {
        try {
            writeOutputFile(file, bytes, spared);
        } catch (const OutputFileError& e) {
            err << "brightvault: " << e.what() << "\n";
        }
    };
    options.firstFrameShown = [sound, firstFrameFile, keep] {
        if (firstFrameFile) {
            // When the first frame was presented, on the monotonic clock every process shares,
            // so whoever started the game can tell how long it took.
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::steady_clock::now().time_since_epoch());
            keep(*firstFrameFile, "first_frame_ns " + std::to_string(ns.count()) + "\n");
        }
        sound->openInBackground();
    };
    options.quitAfterSeconds = quitAfter;
    options.artDir = assetDirectory() / "art";
    options.windowMemory = windowPlacePath();
    if (exitShot) options.lastFrame = [keep, file = *exitShot](const std::string& png) { keep(file, png); };
    if (exitDump) {
        // The driver's dump of the world as the window left it, one JSON line.
        options.atEnd = [&world, keep, file = *exitDump] {
            keep(file, dumpState(world, {"t", "scene", "store", "texts", "shown", "interactable"}) + '\n');
        };
    }
    // Clicks played through the window's own input, for runs under a virtual display:
    // "3.5:spinBtn,8:betOneBtn" clicks those buttons at those seconds of the game's clock;
    // "6:machine2+0-600" presses machine2, drags 600 layout units down and lets go there.
    if (const char* clicks = std::getenv("BRIGHTVAULT_AUTOCLICK"); clicks && *clicks) {
        auto parsed = parseScriptedClicks(clicks);
        if (!parsed) {
            err << "brightvault: BRIGHTVAULT_AUTOCLICK takes SECONDS:BUTTON[,SECONDS:BUTTON...], where a BUTTON "
                   "may end in a drag +DX+DY, not \"" << clicks
                << "\"\n";
            return 1;
        }
        options.scriptedClicks = std::move(*parsed);
    }
    const int status = runDesktop(world, options);
    if (recorder) recorder->finish();  // after a window that never opened: the top alone
    session.close();
    if (status == 2) err << noDisplayMessage();
    return status == 0 ? 0 : 1;
#else
    (void)storePath;
    (void)seed;
    (void)startScene;
    (void)recorder;
    err << "brightvault: this build has no window front end; run it headless.\n";
    return 1;
#endif
}

std::function<void(const std::string&)> makeScreenshotWriter(World& world, const std::string& dir,
                                                             std::vector<std::filesystem::path> spared,
                                                             std::ostream& err, int width, int height) {
#ifdef BV_HAVE_DESKTOP
    // Half the layout's size: sharp enough to read, quick to draw in software.
    auto camera = std::make_shared<OffscreenCamera>(width, height, RenderAssets{assetDirectory() / "art", {}});
    if (!camera->ready()) {
        err << "brightvault: cannot draw frames offscreen here\n";
        return {};
    }
    World* w = &world;
    const std::filesystem::path folder = dir;
    return [camera, w, folder, spared = std::move(spared)](const std::string& name) {
        const std::filesystem::path file = folder / (name + ".png");
        const std::optional<std::string> png = camera->png(*w);
        if (!png) throw std::runtime_error("cannot draw the frame for " + file.string());
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        writeOutputFile(file, *png, spared);  // OutputFileError says where and why
    };
#else
    (void)world;
    (void)spared;
    (void)width;
    (void)height;
    err << "brightvault: screenshots to " << dir << " need the desktop front end, which this build lacks\n";
    return {};
#endif
}

}  // namespace bv
