#pragma once
// Running the game in a real window on a virtual X display (xvfb-run), for the window tests:
// a private environment, shell commands with quoted paths, and the exit screenshot's pixels.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/sqlite_settings_store.h"

namespace bv::test {

namespace fs = std::filesystem;

inline bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && ::access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
    return false;
}

/// A shell command built from pieces; paths are quoted (they come from the test itself).
class Command {
public:
    Command& operator<<(const char* text) {
        out_ << text;
        return *this;
    }
    Command& operator<<(const fs::path& path) {
        out_ << '\'' << path.string() << '\'';
        return *this;
    }
    [[nodiscard]] std::string str() const { return out_.str(); }

private:
    std::ostringstream out_;
};

inline std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Runs a shell command; its exit status (-1 when it did not exit normally).
inline int run(const Command& command) {
    const int status = std::system(command.str().c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Balance {
    std::string credits;
    int diamond = 0;
};
inline Balance balanceIn(const fs::path& store) {
    SqliteSettingsStore s(store);
    return {s.getString("balanceDouble"), s.getInt("diamond")};
}

/// A pixel of the screenshot at a point of the layout canvas (origin at the centre, y up).
struct Shot {
    SDL_Surface* surface = nullptr;
    explicit Shot(const fs::path& png) {
        if (SDL_Surface* loaded = IMG_Load(png.c_str())) {
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Shot() { SDL_FreeSurface(surface); }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;

    struct Rgb {
        int r, g, b;
    };
    [[nodiscard]] Rgb at(float x, float y) const {
        const float scale = std::min(static_cast<float>(surface->w) / 1080, static_cast<float>(surface->h) / 1920);
        const int px = static_cast<int>(static_cast<float>(surface->w) / 2 + x * scale);
        const int py = static_cast<int>(static_cast<float>(surface->h) / 2 - y * scale);
        const auto* p = static_cast<const Uint8*>(surface->pixels) + py * surface->pitch + px * 4;
        return {p[0], p[1], p[2]};
    }
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
        dir = fs::temp_directory_path() / ("bv-window-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }
    /// A game run in an environment that touches nothing outside the test's folder.
    [[nodiscard]] Command privateRun() const {
        Command c;
        c << "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy HOME=" << dir << " XDG_DATA_HOME=" << dir / "data"
          << " XDG_CONFIG_HOME=" << dir / "config" << " XDG_CACHE_HOME=" << dir / "cache" << " ";
        return c;
    }
    fs::path dir;
};

}  // namespace bv::test
