#include "app/play.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <ostream>

#include "app/driver.h"
#include "app/quit_signals.h"
#include "app/session.h"
#include "platform/xdg_paths.h"
#include "player/store_preparation.h"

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
                 const std::optional<std::string>& startScene) {
    if (!displayAvailable()) {
        err << noDisplayMessage();
        return 1;
    }
#ifdef BV_HAVE_DESKTOP
    // Before the session and SDL: SDL leaves handlers that are already set in place.
    const QuitSignals signals;
    SessionOptions so;
    if (storePath) so.storePath = *storePath;
    so.seed = seed;
    so.audio = std::make_unique<SdlAudioDevice>();
    so.services = ServiceMode::Local;
    Session session(std::move(so));
    // Loaded by the first frame, once the window has given the world its screen size.
    if (startScene) {
        if (!session.world().hasScene(*startScene)) {
            err << "brightvault: there is no scene named \"" << *startScene << "\"\n";
            return 2;
        }
        prepareStore(session.world().store(), session.world().log());
        session.world().loadScene(*startScene);
    } else {
        session.world().loadScene("splash");
    }
    DesktopOptions options;
    options.quitSignalled = [&signals] { return signals.requested(); };
    options.artDir = assetDirectory() / "art";
    options.windowMemory = windowPlacePath();
    if (const char* after = std::getenv("BRIGHTVAULT_QUIT_AFTER"); after && *after)
        options.quitAfterSeconds = std::strtod(after, nullptr);
    if (const char* shot = std::getenv("BRIGHTVAULT_EXIT_SHOT"); shot && *shot) options.screenshotOnExit = shot;
    if (const char* dump = std::getenv("BRIGHTVAULT_EXIT_DUMP"); dump && *dump) {
        // The driver's dump of the world as the window left it, one JSON line.
        const std::string file = dump;
        World& world = session.world();
        options.atEnd = [&world, file, &err] {
            std::ofstream out(file);
            out << dumpState(world, {"t", "scene", "store", "texts", "shown", "interactable"}) << '\n';
            if (!out) err << "brightvault: cannot write " << file << "\n";
        };
    }
    if (const char* clicks = std::getenv("BRIGHTVAULT_AUTOCLICK"); clicks && *clicks) {
        auto parsed = parseScriptedClicks(clicks);
        if (!parsed) {
            err << "brightvault: BRIGHTVAULT_AUTOCLICK takes SECONDS:BUTTON[,SECONDS:BUTTON...], not \"" << clicks
                << "\"\n";
            return 1;
        }
        options.scriptedClicks = std::move(*parsed);
    }
    const int status = runDesktop(session.world(), options);
    if (status == 2) err << noDisplayMessage();
    return status == 0 ? 0 : 1;
#else
    (void)storePath;
    (void)seed;
    (void)startScene;
    err << "brightvault: this build has no window front end; run it headless.\n";
    return 1;
#endif
}

std::function<void(const std::string&)> makeScreenshotWriter(World& world, const std::string& dir, std::ostream& err,
                                                             int width, int height) {
#ifdef BV_HAVE_DESKTOP
    // Half the layout's size: sharp enough to read, quick to draw in software.
    auto camera = std::make_shared<OffscreenCamera>(width, height, RenderAssets{assetDirectory() / "art", {}});
    if (!camera->ready()) {
        err << "brightvault: cannot draw frames offscreen here\n";
        return {};
    }
    World* w = &world;
    const std::filesystem::path folder = dir;
    return [camera, w, folder](const std::string& name) {
        if (!camera->shot(*w, folder / (name + ".png")))
            throw std::runtime_error("cannot write " + (folder / (name + ".png")).string());
    };
#else
    (void)world;
    (void)width;
    (void)height;
    err << "brightvault: screenshots to " << dir << " need the desktop front end, which this build lacks\n";
    return {};
#endif
}

}  // namespace bv
