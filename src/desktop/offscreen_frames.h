#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <vector>

#include "desktop/offscreen_target.h"
#include "desktop/scene_renderer.h"

namespace bv {

class World;

/// One pixel read back from a drawn frame.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

/// Draws frames with no window, for screenshots of headless runs, tests and benchmarks: the
/// scene renderer on the GPU when the machine has one to offer (drawing into a texture,
/// read back only when pixels are asked for), else on SDL's software renderer.
class OffscreenCamera {
public:
    OffscreenCamera(int width, int height, RenderAssets assets = {},
                    OffscreenBackend backend = OffscreenBackend::Automatic);
    ~OffscreenCamera();
    OffscreenCamera(const OffscreenCamera&) = delete;
    OffscreenCamera& operator=(const OffscreenCamera&) = delete;

    /// False when SDL could not make any renderer (every call then fails).
    [[nodiscard]] bool ready() const { return target_ != nullptr; }
    /// Whether frames are drawn on the GPU.
    [[nodiscard]] bool accelerated() const { return target_ && target_->accelerated(); }
    /// Draw the current frame of the world.
    bool draw(const World& world);
    /// Wait until the last drawn frame is complete (the GPU runs behind the calls).
    void finish();
    /// Draw the current frame and write it as a PNG file (parent folders are made), as a new
    /// owner-only file renamed into place (runtime/output_file.h) that is never one of
    /// `spared` nor any store.
    bool shot(const World& world, const std::filesystem::path& png, const std::vector<std::filesystem::path>& spared = {});
    /// Draw the current frame and give it as the bytes of a PNG file; none when it cannot.
    [[nodiscard]] std::optional<std::string> png(const World& world);

    /// A pixel of the last drawn frame (x right, y down); transparent black outside.
    [[nodiscard]] Rgba8 pixel(int x, int y) const;
    /// Every pixel of the last drawn frame as ARGB8888 words, row by row (empty when it
    /// cannot be read).
    [[nodiscard]] std::vector<std::uint32_t> argbPixels() const;
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] SceneRenderer* sceneRenderer() const { return scene_.get(); }

private:
    int width_, height_;
    std::unique_ptr<OffscreenTarget> target_;
    std::unique_ptr<SceneRenderer> scene_;  // its textures belong to the target's renderer
};

}  // namespace bv
