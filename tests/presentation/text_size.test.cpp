// Every text the game shows is at least 29 layout units tall (its font's size): 11 pixels in
// the 412 x 734 window a 1366 x 768 laptop gives the game, 9.7 in the smallest window it can
// be made (WindowShape's minimum, 360 x 640). Each scene is walked once it has started, with
// its panels opened (the paytable's every page, the settings menu), and each template on its
// own once its opening animation has run.
#include <algorithm>
#include <cmath>

#include "desktop/window_placement.h"
#include "presentation/every_screen.h"

namespace bv::test {
namespace {

constexpr float kSmallestUnits = 29;
// The layout's units in pixels in the smallest window: the canvas of 1080 x 1920 fitted in it.
const float kUnitPixels = std::min(static_cast<float>(WindowShape{}.minW) / 1080, static_cast<float>(WindowShape{}.minH) / 1920);
const float kSmallestPixels = kSmallestUnits * kUnitPixels;

TEST(SmallestWindow, KeepsTheSmallestTextLegible) {
    EXPECT_GE(kSmallestPixels, 9.5f) << "the window's minimum size";
    EXPECT_GE(kSmallestUnits * 412 / 1080, 11.0f) << "on a 1366 x 768 laptop";
}

class TextSize : public EveryScreenTest {
protected:
    /// The texts of the world drawn smaller than the smallest size, hidden ones too (each
    /// shows at some moment), as "where: text (pixels)".
    std::vector<std::string> tooSmall(const std::string& where) {
        std::vector<std::string> out;
        world.forEachObject([&](GameObject& o) {
            const Text* t = o.text();
            if (!t || t->text.empty()) return;
            const float pixels = t->fontSize * canvasScale(o) * kUnitPixels;
            if (pixels + 1e-3f < kSmallestPixels)
                out.push_back(where + " " + o.name() + ": \"" + t->text + "\" (" + std::to_string(pixels) + " px)");
        });
        return out;
    }
};

TEST_F(TextSize, EveryTextOfEverySceneIsReadableInTheSmallestWindow) {
    const auto found = foundOnEveryScreen([&](const std::string& where) { return tooSmall(where); });
    EXPECT_TRUE(found.empty()) << asLines(found);
}

}  // namespace
}  // namespace bv::test
