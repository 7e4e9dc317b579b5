#include "desktop/desktop_app.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "desktop/graphics_driver.h"
#include "desktop/png_bytes.h"
#include "desktop/scene_renderer.h"
#include "desktop/sdl_handles.h"
#include "desktop/sprite_prefetch.h"
#include "desktop/url_opener.h"
#include "desktop/window_memory.h"
#include "desktop/window_placement.h"
#include "runtime/pointer_input.h"
#include "runtime/world.h"

namespace bv {

namespace {

constexpr double kMaxFrameSeconds = 0.1;

/// SDL falls back to its offscreen or dummy video driver when there is no display; a window
/// there is a window nobody sees, unless the caller chose that driver on purpose.
bool displayAvailable() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string_view d = driver;
    return d != "offscreen" && d != "dummy" && d != "evdev";
}

RendererPtr makeRenderer(SDL_Window* window) {
    RendererPtr r{SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)};
    if (!r) r.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    return r;
}

/// The frame on the renderer as the bytes of a PNG file.
std::optional<std::string> frameAsPng(SDL_Renderer* renderer, int width, int height) {
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)};
    if (!surface) return std::nullopt;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) != 0)
        return std::nullopt;
    return pngBytes(surface.get());
}

/// The usable area of every display, in SDL's order (the whole display where the usable
/// part is unknown).
std::vector<ScreenRect> usableAreas() {
    std::vector<ScreenRect> areas;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) != 0 && SDL_GetDisplayBounds(i, &r) != 0) continue;
        if (r.w > 0 && r.h > 0) areas.push_back({r.x, r.y, r.w, r.h});
    }
    return areas;
}

/// The frame a window manager typically draws, until the real one can be asked for.
constexpr WindowFrame kFrameGuess{32, 2, 2, 2};
const WindowShape kShape{};

ScreenRect windowPlace(SDL_Window* window) {
    ScreenRect r;
    SDL_GetWindowPosition(window, &r.x, &r.y);
    SDL_GetWindowSize(window, &r.w, &r.h);
    return r;
}

bool inNormalState(SDL_Window* window) {
    return (SDL_GetWindowFlags(window) &
            (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) == 0;
}

/// Once the window manager has framed the window its frame is known: a window placed with
/// the guess is placed again when the real frame changes where it belongs.
void placeAgainInItsFrame(SDL_Window* window, const std::optional<ScreenRect>& remembered, ScreenRect& placed) {
    WindowFrame f;
    if (SDL_GetWindowBordersSize(window, &f.top, &f.left, &f.bottom, &f.right) != 0) return;
    if (f.top == 0 && f.left == 0 && f.bottom == 0 && f.right == 0) return;  // no frame, or not told yet
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
    const ScreenRect again = placeWindow(usableAreas(), static_cast<std::size_t>(display), remembered, f, kShape);
    if (again == placed) return;
    SDL_SetWindowSize(window, again.w, again.h);
    SDL_SetWindowPosition(window, again.x, again.y);
    placed = again;
}

struct VideoSession {
    bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    ~VideoSession() {
        if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

}  // namespace

int runDesktop(World& world, const DesktopOptions& options) {
    VideoSession video;
    if (!video.ok || !displayAvailable()) {
        std::fprintf(stderr, "brightvault: no display available (%s); use --headless for runs without a window\n",
                     video.ok ? SDL_GetCurrentVideoDriver() : SDL_GetError());
        return 2;
    }
    // What goes wrong with the window's kept place is the player's to know: it is said on
    // standard error, as the window's other troubles are.
    Log placeLog;
    placeLog.echoFrom(LogLevel::Warning);
    const std::optional<ScreenRect> remembered =
        options.windowMemory.empty() ? std::nullopt : readRememberedWindow(options.windowMemory, placeLog);
    ScreenRect placed = placeWindow(usableAreas(), 0, remembered, kFrameGuess, kShape);
    WindowPtr window{SDL_CreateWindow("Brightvault", placed.x, placed.y, placed.w, placed.h,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI)};
    if (!window) {
        std::fprintf(stderr, "brightvault: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetWindowMinimumSize(window.get(), kShape.minW, kShape.minH);
    placeAgainInItsFrame(window.get(), remembered, placed);
    // The place to keep: the last one seen in the normal state.
    std::optional<ScreenRect> lastNormal;
    if (inNormalState(window.get())) lastNormal = windowPlace(window.get());
    world.openUrl = [](const std::string& url) { openWebAddress(url); };
    // A first frame of no time loads the scene asked for before the window opened; its
    // artwork is rasterised on worker threads while the renderer is made (which takes a
    // while on its own), and not after.
    int pixelW = placed.w, pixelH = placed.h;
    SDL_GetWindowSizeInPixels(window.get(), &pixelW, &pixelH);
    world.screenSize = {static_cast<float>(pixelW), static_cast<float>(pixelH)};
    const auto* recording = options.recording ? &*options.recording : nullptr;
    if (recording && recording->beforeFrame) recording->beforeFrame();
    world.step(0);
    SpritePrefetch prefetch(world, pixelW, pixelH, options.artDir);

    RendererPtr renderer = makeRenderer(window.get());
    if (!renderer) {
        std::fprintf(stderr, "brightvault: cannot draw in the window: %s\n", SDL_GetError());
        world.openUrl = nullptr;
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer.get(), &info);
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    if (info.flags & SDL_RENDERER_ACCELERATED) keepGraphicsDriverLoaded();

    SceneRenderer scene(renderer.get(), RenderAssets{options.artDir, options.fonts});
    scene.adopt(prefetch);
    PointerInput input(world);
    ScriptedClicker clicker(options.scriptedClicks);
    const Uint32 windowId = SDL_GetWindowID(window.get());

    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 start = SDL_GetPerformanceCounter();
    // Scripted clicks and the timed quit follow the game's own clock, the sum of the frame
    // times it was given: a machine too busy to keep up (frames longer than the longest step
    // are cut short) slows the game and them alike, so they still meet the same moments.
    const double clockStart = world.realTime();
    Uint64 last = start;
    int outW = placed.w, outH = placed.h;
    SDL_GetRendererOutputSize(renderer.get(), &outW, &outH);
    scene.draw(world, outW, outH);  // so the first press hits what the first frame shows
    SDL_RenderPresent(renderer.get());
    if (options.firstFrameShown) options.firstFrameShown();

    bool running = true;
    // A frame the window needs whether or not the scene changed (shown again, resized).
    bool redraw = false;
    while (running) {
        int winW = 1, winH = 1;
        SDL_GetWindowSize(window.get(), &winW, &winH);
        // Mouse positions are in window points; the renderer draws in pixels (high DPI).
        const float toPixelsX = static_cast<float>(outW) / static_cast<float>(std::max(winW, 1));
        const float toPixelsY = static_cast<float>(outH) / static_cast<float>(std::max(winH, 1));
        clicker.frame(world.realTime() - clockStart, world, scene.fit(),
                      1 / toPixelsX, 1 / toPixelsY, windowId);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: running = false; break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                        input.pointerDown(PointerInput::kMouse, static_cast<float>(e.button.x) * toPixelsX,
                                          static_cast<float>(e.button.y) * toPixelsY, scene.fit());
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                        input.pointerUp(PointerInput::kMouse, static_cast<float>(e.button.x) * toPixelsX,
                                        static_cast<float>(e.button.y) * toPixelsY, scene.fit());
                    break;
                case SDL_FINGERDOWN:
                    input.pointerDown(e.tfinger.fingerId, e.tfinger.x * static_cast<float>(outW),
                                      e.tfinger.y * static_cast<float>(outH), scene.fit());
                    break;
                case SDL_FINGERUP:
                    input.pointerUp(e.tfinger.fingerId, e.tfinger.x * static_cast<float>(outW),
                                    e.tfinger.y * static_cast<float>(outH), scene.fit());
                    break;
                case SDL_KEYDOWN:
                    if (e.key.repeat) break;
                    switch (e.key.keysym.sym) {
                        case SDLK_ESCAPE:
                        case SDLK_BACKSPACE:
                        case SDLK_AC_BACK: input.back(); break;
                        case SDLK_SPACE: input.spaceDown(scene.fit()); break;
                        default: break;
                    }
                    break;
                case SDL_KEYUP:
                    if (e.key.keysym.sym == SDLK_SPACE) input.spaceUp();
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                        e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                        redraw = true;
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.focus(true);
                    else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.focus(false);
                    else if ((e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) &&
                             inNormalState(window.get()))
                        lastNormal = windowPlace(window.get());
                    break;
                default: break;
            }
            if (recording && running && world.input().pending()) {
                world.step(0);
                if (world.quitRequested()) running = false;
            }
        }
        if (!running) break;

        const Uint64 now = SDL_GetPerformanceCounter();
        double frame = std::clamp(static_cast<double>(now - last) / ticksPerSecond, 0.0, kMaxFrameSeconds);
        last = now;
        if (recording) {
            frame = std::round(frame * 1e6) / 1e6;
            if (recording->beforeFrame) recording->beforeFrame();
        }
        SDL_GetRendererOutputSize(renderer.get(), &outW, &outH);
        world.screenSize = {static_cast<float>(outW), static_cast<float>(outH)};
        world.step(frame);
        const bool timeUp = options.quitAfterSeconds && world.realTime() - clockStart >= *options.quitAfterSeconds;
        const bool signalled = options.quitSignalled && options.quitSignalled();
        if (world.quitRequested() || timeUp || signalled) running = false;

        const bool minimized = (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_MINIMIZED) != 0;
        if (minimized) {
            SDL_Delay(16);  // nothing to show; don't spin
            continue;
        }
        // A frame that shows what the last one showed is not drawn: an idle screen costs
        // only the world's step. The exit screenshot reads a frame drawn for it.
        const bool shoot = !running && options.lastFrame;
        bool drew = true;
        if (redraw || shoot) scene.draw(world, outW, outH);
        else drew = scene.drawIfChanged(world, outW, outH);
        redraw = false;
        if (shoot) {
            if (const auto png = frameAsPng(renderer.get(), outW, outH)) options.lastFrame(*png);
            else std::fprintf(stderr, "brightvault: cannot read the last frame back: %s\n", SDL_GetError());
        }
        if (drew) SDL_RenderPresent(renderer.get());
        if (!vsync || !drew) {
            // Nothing else holds the loop near 60 frames/s (no vsync, or no frame presented):
            // wait out the rest of the frame, or until input comes.
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
            if (spent < 1.0 / 60) SDL_WaitEventTimeout(nullptr, static_cast<int>((1.0 / 60 - spent) * 1000));
        }
    }
    // A scripted click whose button never came says so: the clicks after it waited for it.
    for (const ScriptedClick& c : clicker.unplayed())
        std::fprintf(stderr, "brightvault: the click on %s due at %.2f s was not played: its button never came up\n",
                     c.button.c_str(), c.atSeconds);
    if (recording && recording->ended) recording->ended();
    if (options.atEnd) options.atEnd();
    world.unloadScene();
    world.openUrl = nullptr;
    // Only a place the player gave is kept: a window never moved nor resized leaves the file
    // as it was (a kept place on a monitor unplugged for now stays for when it is back), and
    // a new one opens fitted to the display it then finds.
    if (!options.windowMemory.empty() && lastNormal && *lastNormal != placed)
        writeRememberedWindow(options.windowMemory, *lastNormal, placeLog);
    return 0;
}

}  // namespace bv
