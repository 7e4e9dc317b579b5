#include "app/play.h"

#include <cstdlib>
#include <ostream>

#include "app/session.h"

namespace bv {

int playInWindow(const std::optional<std::string>& storePath, std::optional<std::uint64_t> seed, std::ostream& err) {
    (void)storePath;
    (void)seed;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
        err << "brightvault: no display is available to open the game window.\n"
               "Run it headless instead, for example:\n"
               "  brightvault --headless --script assets/demo.script\n";
        return 1;
    }
    err << "brightvault: this build has no window front end yet; run it headless.\n";
    return 1;
}

std::function<void(const std::string&)> makeScreenshotWriter(World& world, const std::string& dir, std::ostream& err) {
    (void)world;
    err << "brightvault: screenshots to " << dir << " need the desktop front end, which this build lacks\n";
    return {};
}

}  // namespace bv
