// The game in a real window on a virtual X display: it starts, shows the machine, takes a
// click on the spin button through the window's own input and hit test, books the spin,
// and leaves with a clean exit and a screenshot.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/sqlite_settings_store.h"

namespace bv {
namespace {

namespace fs = std::filesystem;

bool onPath(const std::string& program) {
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

std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Runs a shell command; its exit status (-1 when it did not exit normally).
int run(const Command& command) {
    const int status = std::system(command.str().c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Balance {
    std::string credits;
    int diamond = 0;
};
Balance balanceIn(const fs::path& store) {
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

TEST_F(WindowTest, PlaysASpinClickedInTheWindowAndLeavesCleanly) {
    const fs::path store = dir / "player.db", shot = dir / "exit.png", log = dir / "window.log";
    Command window = privateRun();
    window << "BRIGHTVAULT_QUIT_AFTER=6 BRIGHTVAULT_EXIT_SHOT=" << shot
           << " BRIGHTVAULT_AUTOCLICK=3.5:spinBtn xvfb-run -a -s '-screen 0 1280x1024x24' " << fs::path(BV_EXECUTABLE)
           << " --store " << store << " --seed 7 >" << log << " 2>&1";
    const int status = run(window);
    ASSERT_EQ(status, 0) << readAll(log);

    // The machine is on screen: the green spin button, the orange maximum-bet button, the
    // red pay-line arrows beside the reels and the dark credit display. Hues, not levels: a
    // popup may have come up over the machine by the end and darkened all of it.
    ASSERT_TRUE(fs::exists(shot)) << readAll(log);
    const Shot picture(shot);
    ASSERT_NE(picture.surface, nullptr) << IMG_GetError();
    const auto spin = picture.at(300, -720);
    EXPECT_GT(spin.g, 1.8 * spin.r);
    EXPECT_GT(spin.g, 1.8 * spin.b);
    const auto maxBet = picture.at(-50, -680);
    EXPECT_GT(maxBet.r, 2 * maxBet.g);
    EXPECT_GT(maxBet.r, 4 * maxBet.b);
    for (float x : {-500.0f, 500.0f}) {
        const auto arrow = picture.at(x, 250);
        EXPECT_GT(arrow.r, 2.5 * arrow.g);
        EXPECT_GT(arrow.r, 2.5 * arrow.b);
    }
    for (float x : {-140.0f, 360.0f}) {
        const auto display = picture.at(x, -480);
        EXPECT_LT(display.r, 60);
        EXPECT_LT(display.g, 40);
        EXPECT_GT(display.b, 2 * display.r);
    }

    // The click spun the reels: the store holds what the same click gives a headless run
    // with the same seed, the bet of 3 taken off the 50,000 a new player starts with.
    const fs::path script = dir / "spin.script", headlessStore = dir / "headless.db";
    std::ofstream(script) << "scene splash\nadvance 3.5\ntap spinBtn\nadvance 2.5\n";
    Command headlessRun = privateRun();
    headlessRun << fs::path(BV_EXECUTABLE) << " --headless --seed 7 --store " << headlessStore << " --script "
                << script << " >" << log << " 2>&1";
    ASSERT_EQ(run(headlessRun), 0) << readAll(log);
    const Balance windowed = balanceIn(store), headless = balanceIn(headlessStore);
    EXPECT_EQ(windowed.credits, headless.credits);
    EXPECT_EQ(windowed.diamond, headless.diamond);
    EXPECT_NE(windowed.credits, "50000");
    EXPECT_GE(std::stod(windowed.credits), 50000.0 - 3);
}

}  // namespace
}  // namespace bv
