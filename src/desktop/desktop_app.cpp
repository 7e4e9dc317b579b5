#include "desktop/desktop_app.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "desktop/desktop_input.h"
#include "desktop/graphics_driver.h"
#include "desktop/scene_renderer.h"
#include "desktop/sdl_handles.h"
#include "desktop/sprite_prefetch.h"
#include "desktop/url_opener.h"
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

bool saveFrame(SDL_Renderer* renderer, int width, int height, const std::filesystem::path& png) {
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)};
    if (!surface) return false;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) != 0)
        return false;
    return IMG_SavePNG(surface.get(), png.c_str()) == 0;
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
    WindowPtr window{SDL_CreateWindow("Brightvault", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.windowWidth, options.windowHeight,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI)};
    if (!window) {
        std::fprintf(stderr, "brightvault: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    world.openUrl = [](const std::string& url) { openWebAddress(url); };
    // A first frame of no time loads the scene asked for before the window opened; its
    // artwork is rasterised on worker threads while the renderer is made (which takes a
    // while on its own), and not after.
    int pixelW = options.windowWidth, pixelH = options.windowHeight;
    SDL_GetWindowSizeInPixels(window.get(), &pixelW, &pixelH);
    world.screenSize = {static_cast<float>(pixelW), static_cast<float>(pixelH)};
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
    DesktopInput input(world);
    ScriptedClicker clicker(options.scriptedClicks);
    const Uint32 windowId = SDL_GetWindowID(window.get());

    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 last = start;
    int outW = options.windowWidth, outH = options.windowHeight;
    SDL_GetRendererOutputSize(renderer.get(), &outW, &outH);
    scene.draw(world, outW, outH);  // so the first press hits what the first frame shows

    bool running = true;
    while (running) {
        int winW = 1, winH = 1;
        SDL_GetWindowSize(window.get(), &winW, &winH);
        // Mouse positions are in window points; the renderer draws in pixels (high DPI).
        const float toPixelsX = static_cast<float>(outW) / static_cast<float>(std::max(winW, 1));
        const float toPixelsY = static_cast<float>(outH) / static_cast<float>(std::max(winH, 1));
        clicker.frame(static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerSecond, world, scene.fit(),
                      1 / toPixelsX, 1 / toPixelsY, windowId);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: running = false; break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                        input.pointerDown(DesktopInput::kMouse, static_cast<float>(e.button.x) * toPixelsX,
                                          static_cast<float>(e.button.y) * toPixelsY, scene.fit());
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                        input.pointerUp(DesktopInput::kMouse);
                    break;
                case SDL_FINGERDOWN:
                    input.pointerDown(e.tfinger.fingerId, e.tfinger.x * static_cast<float>(outW),
                                      e.tfinger.y * static_cast<float>(outH), scene.fit());
                    break;
                case SDL_FINGERUP: input.pointerUp(e.tfinger.fingerId); break;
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
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.focus(true);
                    else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.focus(false);
                    break;
                default: break;
            }
        }
        if (!running) break;

        const Uint64 now = SDL_GetPerformanceCounter();
        const double frame = std::clamp(static_cast<double>(now - last) / ticksPerSecond, 0.0, kMaxFrameSeconds);
        last = now;
        SDL_GetRendererOutputSize(renderer.get(), &outW, &outH);
        world.screenSize = {static_cast<float>(outW), static_cast<float>(outH)};
        world.step(frame);
        const bool timeUp = options.quitAfterSeconds &&
                            static_cast<double>(now - start) / ticksPerSecond >= *options.quitAfterSeconds;
        const bool signalled = options.quitSignalled && options.quitSignalled();
        if (world.quitRequested() || timeUp || signalled) running = false;

        const bool minimized = (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_MINIMIZED) != 0;
        if (minimized) {
            SDL_Delay(16);  // nothing to show; don't spin
            continue;
        }
        scene.draw(world, outW, outH);
        if (!running && options.screenshotOnExit && !saveFrame(renderer.get(), outW, outH, *options.screenshotOnExit))
            std::fprintf(stderr, "brightvault: cannot write %s\n", options.screenshotOnExit->c_str());
        SDL_RenderPresent(renderer.get());
        if (!vsync) {
            // A renderer without vsync would run as fast as it can: hold it near 60 frames/s.
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
            if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
        }
    }
    world.unloadScene();
    world.openUrl = nullptr;
    return 0;
}

}  // namespace bv
