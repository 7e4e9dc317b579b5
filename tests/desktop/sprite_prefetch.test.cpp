// Artwork a frame needs, found by walking the scene, and made ahead of the frame.
#include "desktop/sprite_prefetch.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/scene_fixture.h"

namespace bv {
namespace {

using testing::kWhite;

class SpritePrefetchTest : public ::testing::Test, public testing::SceneFixture {
protected:
    // Returns the object by reference so a test can go on to scale, hide or clear it; the art name
    // is set on the white image that rootRect made.
    GameObject& sprite(const char* name, std::string art, float x, float y, float w, float h) {
        auto& o = rootRect(name, x, y, w, h, kWhite);
        o.image()->sprite = std::move(art);
        return o;
    }
};

TEST_F(SpritePrefetchTest, WantsAreTheShownSpritesAtTheirPixelSizes) {
    sprite("plain", "a", 0, 0, 200, 100);
    auto& scaled = sprite("scaled", "b", 0, 0, 200, 100);
    // The wanted size includes the object's scale: 200 x 2 x 0.5 = 200 pixels wide and 100 x 3 x
    // 0.5 = 150 high.
    scaled.transform().localScale = {2, 3, 1};
    sprite("hidden", "c", 0, 0, 10, 10).setActive(false);
    sprite("undrawn", "d", 0, 0, 10, 10).image()->visible = false;
    sprite("clear", "e", 0, 0, 10, 10).image()->color.a = 0;
    auto& empty = sprite("empty", "f", 0, 0, 10, 10);
    // A fill amount counts only with a fill method set, and at 0 it leaves no part of the image to
    // draw.
    empty.image()->fill = FillMethod::Horizontal;
    empty.image()->fillAmount = 0;
    // The canvas is 1080 units wide (540 pixels at half a pixel per unit), so x = 2000 lies wholly
    // outside it.
    sprite("offCanvas", "g", 2000, 0, 10, 10);
    rootRect("noArt", 0, 0, 10, 10, kWhite);

    std::vector<SpriteCache::Want> wants;
    collectSpriteWants(world, CanvasFit::forOutput(540, 960), wants);  // half a pixel per unit
    // Stops the test here on a wrong count, since the lines below index both entries; they also
    // fix the order as that of creation.
    ASSERT_EQ(wants.size(), 2u);
    EXPECT_EQ(*wants[0].sprite, "a");
    EXPECT_FLOAT_EQ(wants[0].pixelWidth, 100);
    EXPECT_FLOAT_EQ(wants[0].pixelHeight, 50);
    EXPECT_EQ(*wants[1].sprite, "b");
    EXPECT_FLOAT_EQ(wants[1].pixelWidth, 200);
    EXPECT_FLOAT_EQ(wants[1].pixelHeight, 150);
}

TEST_F(SpritePrefetchTest, AdoptedRastersServeTheFrameWithoutBeingMadeAgain) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("bv-prefetch-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (std::string file : {"left.svg", "right.svg"})
        std::ofstream(dir / file)
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)"
               R"(<rect width="40" height="20" fill="#ff0000"/></svg>)";
    sprite("l", "left", -200, 0, 400, 200);
    sprite("r", "right", 200, 0, 400, 200);
    sprite("again", "left", 0, 500, 400, 200);  // the same raster
    // No file has this name, so it must yield no raster and leave the others unharmed.
    sprite("gone", "nowhere", 0, -500, 100, 100);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        // The inner block destroys the cache before the renderer, because SDL_DestroyRenderer
        // frees the textures made with it.
        SpriteCache cache(renderer, dir);
        // At 1080 x 1920 a unit is one pixel, so the 400 x 200 rectangles give rasters of exactly
        // the size asked for below.
        SpritePrefetch prefetch(world, 1080, 1920, dir);
        cache.adopt(prefetch.take());
        EXPECT_EQ(cache.rasterCount(), 2u);
        // With the files gone, a texture for "left" or "right" can come only from the adopted
        // rasters.
        std::filesystem::remove_all(dir);  // nothing is read from here any more
        EXPECT_NE(cache.get("left", 400, 200).texture, nullptr);
        EXPECT_NE(cache.get("right", 400, 200).texture, nullptr);
        EXPECT_EQ(cache.get("nowhere", 100, 100).texture, nullptr);
        // Still two: neither the hits nor the failed lookup added a raster.
        EXPECT_EQ(cache.rasterCount(), 2u);
        EXPECT_TRUE(prefetch.take().rasters.empty());  // handed over once
    }
    // The software renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace bv
