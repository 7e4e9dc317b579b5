// The offscreen camera's choice of renderer and what it reads back.
#include "desktop/offscreen_frames.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "scene_fixture.h"

namespace bv {
namespace {

using testing::kBlue;
using testing::kRed;

/// Sets an environment variable for the guard's lifetime.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class OffscreenCameraTest : public ::testing::TestWithParam<OffscreenBackend>, public testing::SceneFixture {};

TEST_P(OffscreenCameraTest, PixelsAreThoseOfTheLastDrawnFrame) {
    OffscreenCamera camera(200, 400, {}, GetParam());
    ASSERT_TRUE(camera.ready());
    auto& box = rootRect("box", 0, 0, 1080, 1920, kRed);
    ASSERT_TRUE(camera.draw(world));
    EXPECT_EQ(camera.pixel(100, 200), (Rgba8{255, 0, 0, 255}));
    box.image()->color = kBlue;
    ASSERT_TRUE(camera.draw(world));
    EXPECT_EQ(camera.pixel(100, 200), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(camera.pixel(200, 0), Rgba8{});  // outside the frame
}

TEST_P(OffscreenCameraTest, ShotHoldsTheFrameTheRightWayUp) {
    OffscreenCamera camera(108, 192, {}, GetParam());
    rootRect("top", 0, 480, 1080, 960, kRed);      // upper half of the canvas
    rootRect("bottom", 0, -480, 1080, 960, kBlue);  // lower half
    const auto dir = std::filesystem::temp_directory_path() / ("bv-camera-" + std::to_string(::getpid()));
    ASSERT_TRUE(camera.shot(world, dir / "nested" / "frame.png"));
    SDL_Surface* loaded = IMG_Load((dir / "nested" / "frame.png").c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    auto at = [&](int x, int y) {
        Uint32 v = 0;
        SDL_memcpy(&v, static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4, 4);
        Rgba8 p;
        SDL_GetRGBA(v, rgba->format, &p.r, &p.g, &p.b, &p.a);
        return p;
    };
    EXPECT_EQ(rgba->w, 108);
    EXPECT_EQ(rgba->h, 192);
    EXPECT_EQ(at(54, 10), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(at(54, 180), (Rgba8{0, 0, 255, 255}));
    SDL_FreeSurface(rgba);
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Backends, OffscreenCameraTest,
                         ::testing::Values(OffscreenBackend::Automatic, OffscreenBackend::Software),
                         [](const auto& param) {
                             return std::string(param.param == OffscreenBackend::Software ? "Software" : "Automatic");
                         });

TEST(OffscreenCameraBackend, SoftwareIsChosenWhenAskedFor) {
    OffscreenCamera camera(64, 64, {}, OffscreenBackend::Software);
    EXPECT_TRUE(camera.ready());
    EXPECT_FALSE(camera.accelerated());
}

TEST(OffscreenCameraBackend, WithoutAGpuTheSoftwareRendererDraws) {
    // SDL's dummy video driver offers no accelerated renderer.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "a video subsystem left running would decide the driver";
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    testing::SceneFixture scene;
    scene.rootRect("box", 0, 0, 1080, 1920, kRed);
    OffscreenCamera camera(100, 100, {}, OffscreenBackend::Automatic);
    ASSERT_TRUE(camera.ready());
    EXPECT_FALSE(camera.accelerated());
    ASSERT_TRUE(camera.draw(scene.world));
    EXPECT_EQ(camera.pixel(50, 50), (Rgba8{255, 0, 0, 255}));
}

TEST(OffscreenCameraBackend, NoFrameOfNoSize) {
    OffscreenCamera camera(0, 100);
    testing::SceneFixture scene;
    EXPECT_FALSE(camera.ready());
    EXPECT_FALSE(camera.draw(scene.world));
    EXPECT_EQ(camera.pixel(0, 0), Rgba8{});
}

}  // namespace
}  // namespace bv
