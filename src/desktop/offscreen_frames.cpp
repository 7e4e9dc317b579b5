#include "desktop/offscreen_frames.h"

#include <SDL.h>
#include <SDL_image.h>

#include <system_error>

namespace bv {

OffscreenCamera::OffscreenCamera(int width, int height, RenderAssets assets) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) return;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "offscreen surface: %s", SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "software renderer: %s", SDL_GetError());
        return;
    }
    scene_ = std::make_unique<SceneRenderer>(renderer_, std::move(assets));
}

OffscreenCamera::~OffscreenCamera() {
    scene_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenCamera::draw(const World& world) {
    if (!renderer_) return false;
    scene_->draw(world, width_, height_);
    SDL_RenderPresent(renderer_);
    return true;
}

bool OffscreenCamera::shot(const World& world, const std::filesystem::path& png) {
    if (!draw(world)) return false;
    std::error_code ec;
    if (png.has_parent_path()) std::filesystem::create_directories(png.parent_path(), ec);
    if (IMG_SavePNG(surface_, png.c_str()) != 0) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "cannot write %s: %s", png.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

Rgba8 OffscreenCamera::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    Uint32 value = 0;
    SDL_memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof value);
    Rgba8 out;
    SDL_GetRGBA(value, surface_->format, &out.r, &out.g, &out.b, &out.a);
    return out;
}

}  // namespace bv
