// Screen fitting: the height-to-width ratio to two decimals (halves to even) picks how far
// the reel contents and the highlight overlays move down.
#include "presentation/camera_size.h"

#include <gtest/gtest.h>

#include <string>

#include "registry/ui_manager.h"
#include "support/world_fixture.h"

namespace bv::test {
namespace {

// The table pins the shift bands from both sides: 193 gives 0 and 194 gives 20, 206 gives 20 and
// 207 gives 30, 211 gives 30 and 212 gives 35. Moving a threshold by one hundredth fails a row.
TEST(ScreenFittingBands, RatioRoundingAndShift) {
    struct Case {
        int width, height;
        std::int64_t hundredths;
        int shift;
    };
    const Case cases[] = {
        {1080, 1920, 178, 0},   // 1.777...
        {1080, 2160, 200, 20},
        {1080, 2248, 208, 30},  // 2.0814...
        {1080, 2340, 217, 35},  // 2.1666...
        {100, 193, 193, 0},     // the band edges exactly
        {100, 207, 207, 30},
        {100, 212, 212, 35},
        {100, 194, 194, 20},
        {100, 206, 206, 20},
        {100, 211, 211, 30},
        // Halves go to the even hundredth, which moves two of them across a band edge.
        {200, 385, 192, 0},   // 1.925
        {200, 387, 194, 20},  // 1.935
        {200, 413, 206, 20},  // 2.065: rounding half up would give 2.07
        {200, 415, 208, 30},  // 2.075
        {200, 423, 212, 35},  // 2.115
        {200, 425, 212, 35},  // 2.125
        {720, 1280, 178, 0},
        {1440, 3200, 222, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const auto r = screenRatioHundredths(c.width, c.height);
        // The value is dereferenced below, so an empty result has to end the test here.
        ASSERT_TRUE(r);
        EXPECT_EQ(*r, c.hundredths);
        EXPECT_EQ(fittingShift(*r), c.shift);
    }
    // The width is the divisor, so a zero width gives an empty result instead of a ratio.
    EXPECT_FALSE(screenRatioHundredths(0, 1920));
}

// Only zeros at the end go, and the point goes with them when nothing follows it: 200 becomes "2",
// while the inner zero of 207 stays.
TEST(ScreenFittingBands, RatioTextDropsTrailingZeros) {
    EXPECT_EQ(ratioText(178), "1.78");
    EXPECT_EQ(ratioText(210), "2.1");
    EXPECT_EQ(ratioText(200), "2");
    EXPECT_EQ(ratioText(207), "2.07");
}

/// A registry object carrying uiManager and cameraSize, with three reels of two symbols and
/// three highlight images.
class ScreenFittingTest : public WorldTest {
protected:
    // Sets the screen size and fills the registry before CameraSize is added, so the one frame run
    // at the end finds all it has to move.
    void build(float width, float height) {
        world.screenSize = {width, height};
        GameObject& registryObject = world.createRoot("uiManager");
        registry = &registryObject.addComponent<UiManager>();
        for (int i = 0; i < 3; ++i) {
            GameObject& reel = world.createRoot("reel" + std::to_string(i + 1));
            reel.transform().localPosition = {static_cast<float>(-320 + 320 * i), 150, 0};
            // The odd x of 5 and z of 2 would reveal a fit that overwrites the whole position
            // instead of lowering y.
            for (int k = 0; k < 2; ++k) reel.addChild("symbol").transform().localPosition = {5, 200.0f * static_cast<float>(k), 2};
            GameObject& overlay = world.createRoot("animSymbol" + std::to_string(i + 1));
            overlay.addImage();
            overlay.transform().localPosition = {static_cast<float>(-320 + 320 * i), 150, 0};
            registry->reel.emplace_back(&reel);
            registry->animSymbol.emplace_back(&overlay);
        }
        registryObject.addComponent<CameraSize>();
        frames(1);
    }

    // Null until build() runs; each build() points it at the component just created.
    UiManager* registry = nullptr;
};

TEST_F(ScreenFittingTest, LowersReelContentsAndOverlaysOnTallScreens) {
    struct Case {
        float width, height;
        float shift;
        const char* logged;
    };
    for (const Case& c : {Case{1080, 1920, 0, "1.78????"}, Case{1080, 2160, 20, "2????"},
                          Case{1080, 2248, 30, "2.08????"}, Case{1080, 2340, 35, "2.17????"}}) {
        SCOPED_TRACE(c.logged);
        // Each case builds objects with the same names, so the previous set has to go first, and
        // the log is emptied so that only this build's lines count.
        world.unloadScene();
        world.log().clear();
        build(c.width, c.height);
        bool logged = false;
        for (const auto& line : world.log().lines()) logged = logged || line.text == c.logged;
        EXPECT_TRUE(logged);
        for (std::size_t i = 0; i < 3; ++i) {
            GameObject* reel = registry->reel[i].get();
            EXPECT_EQ(reel->transform().localPosition.y, 150);  // the reel itself stays: it spins from there
            for (std::size_t k = 0; k < 2; ++k)
                EXPECT_EQ(reel->children()[k]->transform().localPosition,
                          (Vec3{5, 200.0f * static_cast<float>(k) - c.shift, 2}));
            // An overlay is moved itself, unlike a reel, whose children move: at 1080 x 2340 its y
            // goes from 150 to 115.
            EXPECT_EQ(registry->animSymbol[i]->transform().localPosition,
                      (Vec3{static_cast<float>(-320 + 320 * static_cast<int>(i)), 150 - c.shift, 0}));
        }
    }
}

TEST_F(ScreenFittingTest, RunsOnceOnly) {
    build(1080, 2160);
    frames(5);
    // The first symbol starts at y 0 and the 2.00 ratio lowers it by 20. Six frames have run by
    // now, so a shift applied per frame would give -120.
    EXPECT_EQ(registry->reel[0]->children()[0]->transform().localPosition.y, -20);
}

}  // namespace
}  // namespace bv::test
