/*
 * Draws a world's frames into an offscreen target and gives the result as PNG bytes, a PNG file or
 * raw pixels. The scene renderer draws through the target's renderer, the target then ends the
 * frame, and its surface is read back on request. Asking for a PNG or a file draws a new frame
 * first, while the pixel readers use the one already drawn.
 */
#include "desktop/offscreen_frames.h"

#include <SDL.h>
#include <SDL_image.h>

#include <system_error>

#include "desktop/png_bytes.h"
#include "runtime/output_file.h"

namespace bv {

OffscreenCamera::OffscreenCamera(int width, int height, RenderAssets assets, OffscreenBackend backend)
    : width_(width), height_(height), target_(OffscreenTarget::make(width, height, backend)) {
    // The scene exists exactly when the target does, so draw checks only the target before using
    // both.
    if (target_) scene_ = std::make_unique<SceneRenderer>(target_->renderer(), std::move(assets));
}

OffscreenCamera::~OffscreenCamera() {
    scene_.reset();  // before the renderer its textures belong to
    target_.reset();
}

bool OffscreenCamera::draw(const World& world) {
    if (!target_) return false;
    scene_->draw(world, width_, height_);
    target_->endFrame();
    return true;
}

void OffscreenCamera::finish() {
    if (target_) target_->finish();
}

std::optional<std::string> OffscreenCamera::png(const World& world) {
    if (!draw(world)) return std::nullopt;
    SDL_Surface* frame = target_->pixels();
    if (!frame) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "cannot read the frame back: %s", SDL_GetError());
        return std::nullopt;
    }
    std::optional<std::string> bytes = pngBytes(frame);
    if (!bytes) SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "cannot encode the frame: %s", IMG_GetError());
    return bytes;
}

bool OffscreenCamera::shot(const World& world, const std::filesystem::path& png, const std::vector<std::filesystem::path>& spared) {
    const std::optional<std::string> bytes = this->png(world);
    if (!bytes) return false;
    std::error_code ec;
    // A failure to make the folders lands in the error code instead of throwing, and the write is
    // still tried.
    if (png.has_parent_path()) std::filesystem::create_directories(png.parent_path(), ec);
    try {
        writeOutputFile(png, *bytes, spared);
    } catch (const OutputFileError& e) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s", e.what());
        return false;
    }
    return true;
}

std::vector<std::uint32_t> OffscreenCamera::argbPixels() const {
    SDL_Surface* frame = target_ ? target_->pixels() : nullptr;
    // The words are copied without conversion, so any other pixel format gives an empty result.
    if (!frame || frame->format->format != SDL_PIXELFORMAT_ARGB8888) return {};
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    // Rows are copied singly because the surface's pitch may exceed the row's own bytes: with
    // width 3 and pitch 16, 12 bytes are taken from each 16.
    for (int y = 0; y < height_; ++y)
        SDL_memcpy(out.data() + static_cast<std::ptrdiff_t>(y) * width_,
                   static_cast<const Uint8*>(frame->pixels) + static_cast<std::ptrdiff_t>(y) * frame->pitch,
                   static_cast<std::size_t>(width_) * 4);
    return out;
}

Rgba8 OffscreenCamera::pixel(int x, int y) const {
    if (!target_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    SDL_Surface* frame = target_->pixels();
    if (!frame) return {};
    // Pitch counts bytes, hence the byte pointer: with pitch 16, pixel (2, 1) starts at byte 16 +
    // 8 = 24.
    const auto* row = static_cast<const Uint8*>(frame->pixels) + static_cast<std::ptrdiff_t>(y) * frame->pitch;
    Uint32 value = 0;
    SDL_memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof value);
    Rgba8 out;
    SDL_GetRGBA(value, frame->format, &out.r, &out.g, &out.b, &out.a);
    return out;
}

}  // namespace bv
