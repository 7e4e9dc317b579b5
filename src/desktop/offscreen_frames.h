#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>

#include "desktop/scene_renderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace bv {

class World;

/// One pixel read back from a drawn frame.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

/// Draws frames with no window: the scene renderer on SDL's software renderer over a plain
/// surface, for screenshots of headless runs, tests and benchmarks.
class OffscreenCamera {
public:
    OffscreenCamera(int width, int height, RenderAssets assets = {});
    ~OffscreenCamera();
    OffscreenCamera(const OffscreenCamera&) = delete;
    OffscreenCamera& operator=(const OffscreenCamera&) = delete;

    /// False when SDL could not make the surface or renderer (every call then fails).
    [[nodiscard]] bool ready() const { return renderer_ != nullptr; }
    /// Draw the current frame of the world.
    bool draw(const World& world);
    /// Draw the current frame and write it as a PNG file (parent folders are made).
    bool shot(const World& world, const std::filesystem::path& png);

    /// A pixel of the last drawn frame (x right, y down); transparent black outside.
    [[nodiscard]] Rgba8 pixel(int x, int y) const;
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] SceneRenderer* sceneRenderer() const { return scene_.get(); }

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
};

}  // namespace bv
