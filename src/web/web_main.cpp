// The game in a browser page: the same session as the desktop's window (store, clocks,
// services, world, scene files), drawn with the desktop's renderer into the page's canvas,
// one frame per animation frame of the page, and the store kept in IndexedDB (StoreSync).
// The page (web/shell/game.js) prepares the file system before this starts: the saved store,
// the zone files and the zone the browser names (TZ), the assets.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "driver/driver.h"
#include "math_commands/plinko_board.h"
#include "session/session.h"
#include "runtime/hit_test.h"
#include "desktop/scene_renderer.h"
#include "desktop/sdl_audio_device.h"
#include "desktop/url_opener.h"
#include "platform/xdg_paths.h"
#include "runtime/sqlite_settings_store.h"
#include "runtime/virtual_wall_clock.h"
#include "runtime/world.h"
#include "web/store_sync.h"
#include "web/touch_input.h"

namespace bv {
namespace {

constexpr double kMaxFrameSeconds = 0.1;

/// Tells the page something the player must see instead of the game (web/shell/game.js).
void showProblem(const char* kind, const std::string& detail) {
    EM_ASM({ globalThis.bvPage.problem(UTF8ToString($0), UTF8ToString($1)); }, kind, detail.c_str());
}

struct WebGame {
    std::unique_ptr<Session> session;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<TouchInput> input;
    std::unique_ptr<StoreSync> sync;
    std::unique_ptr<DriverContext> driver;  ///< the test hook's, when the page asked for it
    SdlAudioDevice* sound = nullptr;        ///< the session's until it is opened, once a frame is shown
    bool shownFrame = false;
    double lastMs = 0;
    int cssW = 0, cssH = 0;
    bool stopped = false;
};

WebGame* game = nullptr;

/// A text handed to the page, which frees it.
char* copyOut(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

void stop(const char* kind, const std::string& detail) {
    game->stopped = true;
    emscripten_cancel_main_loop();
    showProblem(kind, detail);
}

/// The canvas follows the page's viewport (its CSS size) at the device's pixel ratio.
void followCanvasSize() {
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    const int cw = std::max(1, static_cast<int>(w)), ch = std::max(1, static_cast<int>(h));
    if (cw == game->cssW && ch == game->cssH) return;
    game->cssW = cw;
    game->cssH = ch;
    const double ratio = emscripten_get_device_pixel_ratio();
    const int pw = static_cast<int>(cw * ratio + 0.5), ph = static_cast<int>(ch * ratio + 0.5);
    SDL_SetWindowSize(game->window, cw, ch);
    emscripten_set_canvas_element_size("#canvas", pw, ph);
    emscripten_set_element_css_size("#canvas", cw, ch);
}

void pixelSize(int& w, int& h) {
    emscripten_get_canvas_element_size("#canvas", &w, &h);
    w = std::max(w, 1);
    h = std::max(h, 1);
}

void handleEvents(int outW, int outH) {
    SDL_Event e;
    const CanvasFit& fit = game->scene->fit();
    // Mouse positions are in CSS pixels, fingers in fractions of the canvas; the fit is in pixels.
    const float mouseX = static_cast<float>(outW) / static_cast<float>(game->cssW);
    const float mouseY = static_cast<float>(outH) / static_cast<float>(game->cssH);
    const auto w = static_cast<float>(outW), h = static_cast<float>(outH);
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    game->input->pointerDown(-1, static_cast<float>(e.button.x) * mouseX,
                                             static_cast<float>(e.button.y) * mouseY, fit);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    game->input->pointerUp(-1, static_cast<float>(e.button.x) * mouseX,
                                           static_cast<float>(e.button.y) * mouseY, fit);
                break;
            case SDL_FINGERDOWN: game->input->pointerDown(e.tfinger.fingerId, e.tfinger.x * w, e.tfinger.y * h, fit); break;
            case SDL_FINGERUP: game->input->pointerUp(e.tfinger.fingerId, e.tfinger.x * w, e.tfinger.y * h, fit); break;
            case SDL_KEYDOWN:
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                    game->input->back();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) game->input->focus(true);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) game->input->focus(false);
                break;
            default: break;
        }
    }
}

void frame() {
    if (game->stopped) return;
    try {
        // A change of the last frame (or of the test hook) is written before the game goes on.
        if (StoreSync::busy() || game->sync->flushIfChanged()) return;
        // Opening the sound device (SDL's audio context) takes a tenth of a second: it waits
        // until the first frame is on the screen, as in the desktop window. What was asked of
        // it meanwhile plays once it is open.
        if (game->shownFrame && game->sound) std::exchange(game->sound, nullptr)->open();
        followCanvasSize();
        int outW = 1, outH = 1;
        pixelSize(outW, outH);
        handleEvents(outW, outH);
        const double nowMs = emscripten_get_now();
        // Under the test hook time stands still between its `advance` lines: the page's frames
        // take the input and draw, the test moves the clock.
        const double dt = game->driver ? 0.0 : std::clamp((nowMs - game->lastMs) / 1000.0, 0.0, kMaxFrameSeconds);
        game->lastMs = nowMs;
        World& world = game->session->world();
        world.screenSize = {static_cast<float>(outW), static_cast<float>(outH)};
        world.step(dt);
        game->scene->draw(world, outW, outH);
        SDL_RenderPresent(game->renderer);
        game->shownFrame = true;
        game->sync->flushIfChanged();
        // The page counts frames and keeps the CPU time of each (the benchmark reads them).
        EM_ASM({ if (globalThis.bvPage) globalThis.bvPage.framed($0); }, emscripten_get_now() - nowMs);
        if (world.quitRequested()) stop("quit", "");
    } catch (const std::exception& e) {
        stop("failed", e.what());
    }
}

bool start(bool testHook) {
    SessionOptions so;
    so.storePath = defaultStorePath();
    auto audio = std::make_unique<SdlAudioDevice>(SdlAudioDevice::Opening::Later);
    game->sound = audio.get();
    so.audio = std::move(audio);
    so.services = testHook ? ServiceMode::Scripted : ServiceMode::Local;
    so.virtualClock = testHook;
    so.keepRecords = testHook;
    try {
        game->session = std::make_unique<Session>(std::move(so));
    } catch (const std::exception& e) {
        showProblem("store", e.what());
        return false;
    }
    game->sync = std::make_unique<StoreSync>(defaultStorePath());
    World& world = game->session->world();
    if (testHook) {
        auto& clock = static_cast<VirtualWallClock&>(game->session->clock());
        game->driver = std::make_unique<DriverContext>(DriverContext{world, clock, {}, {}, {}});
        game->session->services().connectDriver(*game->driver);
    }
    // The rate page's address opens in a new tab that cannot reach back to this one.
    world.openUrl = [](const std::string& url) {
        if (!isWebAddress(url)) return;
        EM_ASM({ globalThis.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        showProblem("failed", std::string("cannot draw in this page: ") + SDL_GetError());
        return false;
    }
    game->window = SDL_CreateWindow("Brightvault", 0, 0, 360, 640, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (game->window) game->renderer = SDL_CreateRenderer(game->window, -1, SDL_RENDERER_ACCELERATED);
    if (game->window && !game->renderer) game->renderer = SDL_CreateRenderer(game->window, -1, SDL_RENDERER_SOFTWARE);
    if (!game->renderer) {
        showProblem("failed", std::string("cannot draw in this page: ") + SDL_GetError());
        return false;
    }
    game->scene = std::make_unique<SceneRenderer>(game->renderer, RenderAssets{assetDirectory() / "art", {}});
    game->input = std::make_unique<TouchInput>(world);
    world.loadScene("splash");
    game->lastMs = emscripten_get_now();
    return true;
}

}  // namespace
}  // namespace bv

extern "C" {

/// Brings in the library functions SDL's JavaScript needs (web/shell/sdl_support.js).
void bv_sdl_support();

/// The test hook (only when the page was opened with ?test): runs driver lines exactly as the
/// headless driver does and returns what they printed (dumps as JSON lines), or "error: ..."
/// for a line it cannot run. The caller frees the text.
EMSCRIPTEN_KEEPALIVE char* bv_test_run(const char* lines) {
    using namespace bv;
    std::string result;
    if (!game || !game->driver) {
        result = "error: the test hook is off";
    } else {
        std::istringstream script(lines);
        std::ostringstream out;
        try {
            runScript(*game->driver, script, out);
            result = out.str();
            game->sync->flushIfChanged();
        } catch (const std::exception& e) {
            result = std::string("error: ") + e.what();
        }
    }
    return copyOut(result);
}

/// The test hook's plinko board: every drop point at every drawn height, each in a fresh
/// panel under the page's physics, as `brightvault math plinko --format json` prints it, so a
/// test can hold the page's falls against the desktop's.
EMSCRIPTEN_KEEPALIVE char* bv_test_plinko_board() {
    using namespace bv;
    if (!game || !game->driver) return copyOut("error: the test hook is off");
    std::ostringstream out, err;
    printPlinkoBoard(true, out, err);
    return copyOut(err.str().empty() ? out.str() : "error: " + err.str());
}

/// The test hook's finger: where the first shown object of that name is drawn, as "x y" in
/// canvas pixels, or "" when none is shown.
EMSCRIPTEN_KEEPALIVE char* bv_test_locate(const char* name) {
    using namespace bv;
    std::string result;
    if (game && game->driver) {
        World& world = game->session->world();
        if (const GameObject* o = world.find(name))
            if (const auto at = pixelCentre(world, game->scene->fit(), *o))
                result = std::to_string(at->x) + " " + std::to_string(at->y);
    }
    return copyOut(result);
}

/// The back key: the page's back gesture (a history entry it keeps) calls this.
EMSCRIPTEN_KEEPALIVE void bv_back() {
    if (bv::game && bv::game->input) bv::game->input->back();
}

}  // extern "C"

int main() {
    const bool testHook = EM_ASM_INT({ return globalThis.bvPage && globalThis.bvPage.testHook ? 1 : 0; }) != 0;
    bv_sdl_support();
    bv::game = new bv::WebGame;  // lives as long as the page
    if (!bv::start(testHook)) return 1;
    emscripten_set_main_loop(bv::frame, 0, false);
    return 0;
}
