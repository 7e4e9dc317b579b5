/*
 * Makes the surface or texture that frames are drawn into without a visible window, and hands
 * their pixels back. The automatic backend tries an OpenGL or OpenGL ES renderer on a hidden
 * window first and falls back to software when a step of that fails. A caller draws through the
 * renderer, ends the frame, and may then wait for it or ask for its pixels. The surface handed out
 * stays owned by the target.
 */
#include "desktop/offscreen_target.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "desktop/graphics_driver.h"
#include "desktop/sdl_handles.h"

namespace bv {

namespace {

/// SDL's software renderer drawing straight into a surface, which is then the frame.
class SoftwareTarget final : public OffscreenTarget {
public:
    SoftwareTarget(SurfacePtr surface, RendererPtr renderer)
        : surface_(std::move(surface)), renderer_(std::move(renderer)) {}
    ~SoftwareTarget() override { renderer_.reset(); }  // before the surface it draws into

    SDL_Renderer* renderer() const override { return renderer_.get(); }
    bool accelerated() const override { return false; }
    // SDL queues draw calls; presenting runs the queue, so the surface holds the whole frame
    // afterwards and finish has nothing to wait for.
    void endFrame() override { SDL_RenderPresent(renderer_.get()); }
    void finish() override {}
    SDL_Surface* pixels() override { return surface_.get(); }

private:
    SurfacePtr surface_;
    RendererPtr renderer_;
};

/// The video subsystem for the hidden window. Without a driver chosen by the user it asks
/// for the offscreen one, which needs no display; one already running (the first GPU
/// renderer keeps it running) is used as it is.
struct VideoSubsystem {
    bool ok = false;
    VideoSubsystem() {
        const char* chosen = std::getenv("SDL_VIDEODRIVER");
        const bool pickOffscreen = SDL_WasInit(SDL_INIT_VIDEO) == 0 && !(chosen && *chosen);
        if (pickOffscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // SDL counts these starts, so when video is already running this adds a reference and the
        // destructor gives back just that one.
        ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        // The hint is needed only during the start above; left set, it would steer later starts of
        // the video subsystem too.
        if (pickOffscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    ~VideoSubsystem() {
        if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
};

/// A GPU renderer on a hidden window drawing into a target texture; the frame is read back
/// only when someone asks for its pixels.
class GpuTarget final : public OffscreenTarget {
public:
    static std::unique_ptr<GpuTarget> make(int width, int height) {
        // The constructor reports failure by leaving the texture null, since that is made last. A
        // half-built target is destroyed here, releasing whatever it had made.
        auto t = std::unique_ptr<GpuTarget>(new GpuTarget(width, height));
        return t->texture_ ? std::move(t) : nullptr;
    }
    ~GpuTarget() override {
        // Destroying an SDL renderer also frees its textures, so the texture goes first, and the
        // window outlasts the renderer made on it. The video subsystem goes after this body, with
        // the members.
        texture_.reset();
        renderer_.reset();
        window_.reset();
    }

    SDL_Renderer* renderer() const override { return renderer_.get(); }
    bool accelerated() const override { return true; }
    void endFrame() override {
        // Hands the queued draw calls to the driver without waiting for them, and marks the copy
        // in memory as out of date.
        SDL_RenderFlush(renderer_.get());
        readBack_ = false;
    }
    void finish() override {
        // Reading a pixel waits for the drawing before it.
        Uint32 one = 0;
        const SDL_Rect r{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer_.get(), &r, SDL_PIXELFORMAT_ARGB8888, &one, 4);
    }
    SDL_Surface* pixels() override {
        if (readBack_) return frame_.get();
        // The surface is made once and refilled for later frames, so a pointer from an earlier
        // call sees the newer pixels.
        if (!frame_) frame_.reset(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!frame_ ||
            SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, frame_->pixels, frame_->pitch) != 0)
            return nullptr;
        // Set only after a successful read, so a failed one is tried again on the next call.
        readBack_ = true;
        return frame_.get();
    }

private:
    GpuTarget(int width, int height) : width_(width), height_(height) {
        if (!video_.ok) return;
        window_.reset(SDL_CreateWindow("offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                       SDL_WINDOW_HIDDEN));
        if (!window_) return;
        // Desktop OpenGL is preferred; a driver that SDL does not list, or that cannot make a
        // renderer here, passes the turn to the next name.
        for (const char* name : {"opengl", "opengles2"}) {
            const int index = driverIndex(name);
            if (index < 0) continue;
            renderer_.reset(SDL_CreateRenderer(window_.get(), index, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
            if (renderer_) break;
        }
        if (!renderer_) return;
        keepGraphicsDriverLoaded();
        texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width,
                                         height));
        // Drawing has to land in the texture, not the hidden window, so failing to bind it counts
        // as having no texture.
        if (texture_ && SDL_SetRenderTarget(renderer_.get(), texture_.get()) != 0) texture_.reset();
    }
    static int driverIndex(std::string_view name) {
        // SDL_CreateRenderer takes a position in SDL's driver list, not a name, so the name is
        // looked up first.
        for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
            SDL_RendererInfo info{};
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && name == info.name) return i;
        }
        return -1;
    }

    int width_, height_;
    VideoSubsystem video_;  // first made, last gone
    WindowPtr window_;
    RendererPtr renderer_;
    TexturePtr texture_;
    SurfacePtr frame_;
    bool readBack_ = false;
};

std::unique_ptr<OffscreenTarget> makeSoftware(int width, int height) {
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)};
    if (!surface) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "offscreen surface: %s", SDL_GetError());
        return nullptr;
    }
    RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    if (!renderer) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "software renderer: %s", SDL_GetError());
        return nullptr;
    }
    // Moving the handles leaves the surface itself where it is, so the renderer still draws into
    // it.
    return std::make_unique<SoftwareTarget>(std::move(surface), std::move(renderer));
}

}  // namespace

std::unique_ptr<OffscreenTarget> OffscreenTarget::make(int width, int height, OffscreenBackend backend) {
    if (width <= 0 || height <= 0) return nullptr;
    if (backend == OffscreenBackend::Automatic) {
        if (auto gpu = GpuTarget::make(width, height)) return gpu;
    }
    return makeSoftware(width, height);
}

}  // namespace bv
