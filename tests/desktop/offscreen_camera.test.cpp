// The offscreen camera's choice of renderer and what it reads back.
#include "desktop/offscreen_frames.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/scene_fixture.h"

namespace bv {
namespace {

using testing::kBlue;
using testing::kRed;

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

/// Under SDL's dummy video driver, which offers no accelerated renderer: 0 when the camera
/// falls back to software and draws, else which check failed.
int drawWithoutAGpu() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return 2;  // a running video subsystem decides the driver
    testing::SceneFixture scene;
    scene.rootRect("box", 0, 0, 1080, 1920, kRed);
    OffscreenCamera camera(100, 100, {}, OffscreenBackend::Automatic);
    if (!camera.ready()) return 3;
    if (camera.accelerated()) return 4;
    if (!camera.draw(scene.world) || camera.pixel(50, 50) != Rgba8{255, 0, 0, 255}) return 5;
    return 0;
}

TEST(OffscreenCameraBackend, WithoutAGpuTheSoftwareRendererDraws) {
    // In a fresh process: the video subsystem of this one stays up once a GPU camera ran.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(drawWithoutAGpu()), ::testing::ExitedWithCode(0), "");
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
