// Which button a pointer finds: the topmost shown, interactable one under it, as drawn.
#include "desktop/hit_test.h"

#include <gtest/gtest.h>

#include "scene_fixture.h"

namespace bv {
namespace {

using testing::kBlue;
using testing::kRed;

class HitTest : public ::testing::Test, public testing::SceneFixture {
protected:
    /// One pixel per layout unit: canvas (x, y) is pixel (540 + x, 960 - y).
    GameObject* at(float x, float y, CanvasFit fit = CanvasFit::forOutput(1080, 1920)) {
        const Affine2 m = fit.canvasToPixels();
        const Vec2 p = m.apply({x, y});
        return hitTest(world, fit, p.x, p.y);
    }
    GameObject& button(const char* name, float x, float y, float w, float h) {
        auto& b = rootRect(name, x, y, w, h, kRed);
        b.addButton();
        return b;
    }
};

TEST_F(HitTest, TopmostShownInteractableButtonWins) {
    auto& below = button("below", 0, 0, 400, 400);
    auto& above = button("above", 100, 0, 200, 200);
    rootRect("decoration", 0, 0, 1080, 1920, kBlue);  // an image is not a button

    EXPECT_EQ(at(100, 0), &above);
    EXPECT_EQ(at(-150, 0), &below);
    EXPECT_EQ(at(300, 300), nullptr);

    above.button()->interactable = false;
    EXPECT_EQ(at(100, 0), &below);
    above.button()->interactable = true;
    above.setActive(false);
    EXPECT_EQ(at(100, 0), &below);
    below.setActive(false);
    EXPECT_EQ(at(100, 0), nullptr);
}

TEST_F(HitTest, AModalMarkedOnTopBlocksALaterControl) {
    // The wheel panel comes before the machine's sound switch in scene order; its shade
    // (a button with no handler) must catch the press, its own button stay reachable.
    auto& wheel = button("wheelShade", 0, 0, 1080, 1920);
    wheel.onTop = true;
    auto& spin = wheel.addChild("spinWheelBtn");
    SceneFixture::rect(spin, 0, 0, 200, 200, kBlue);
    spin.addButton();
    auto& sound = button("soundOn", 400, 800, 100, 64);

    EXPECT_EQ(at(400, 800), &wheel);
    EXPECT_EQ(at(0, 0), &spin);
    wheel.setActive(false);
    EXPECT_EQ(at(400, 800), &sound);
}

TEST_F(HitTest, ButtonUnderAHiddenParentIsNotHit) {
    auto& panel = world.createRoot("panel");
    auto& close = panel.addChild("close");
    SceneFixture::rect(close, 0, 0, 100, 100, kRed);
    close.addButton();
    EXPECT_EQ(at(0, 0), &close);
    panel.setActive(false);
    EXPECT_EQ(at(0, 0), nullptr);
}

TEST_F(HitTest, ButtonFollowsRotationAndScaleOfItsParents) {
    auto& wheel = world.createRoot("wheel");
    wheel.transform().rotation = 45;
    wheel.transform().localScale = {2, 2, 1};
    auto& b = wheel.addChild("spoke");
    SceneFixture::rect(b, 100, 0, 100, 20, kRed);  // centre at 200 units along the 45° line
    b.addButton();
    EXPECT_EQ(at(141, 141), &b);
    EXPECT_EQ(at(200, 0), nullptr);  // on the unrotated spot
    EXPECT_EQ(at(141 + 30, 141 - 30), nullptr);  // beside the thin rotated rectangle
}

TEST_F(HitTest, ButtonClippedOutOfItsWindowIsNotHit) {
    auto& window = rootRect("window", 0, 0, 200, 200, kBlue);
    window.clipChildren = true;
    auto& b = window.addChild("symbol");
    SceneFixture::rect(b, 0, 150, 200, 200, kRed);  // y 50..250: half inside
    b.addButton();
    EXPECT_EQ(at(0, 80), &b);
    EXPECT_EQ(at(0, 180), nullptr);
}

TEST_F(HitTest, PixelsMapThroughTheLetterbox) {
    auto& b = button("corner", -490, 910, 100, 100);  // near the canvas's top left corner
    const CanvasFit wide = CanvasFit::forOutput(2000, 960);  // half scale, 730-pixel bars
    EXPECT_EQ(hitTest(world, wide, 730 + 25, 25), &b);
    EXPECT_EQ(hitTest(world, wide, 700, 25), nullptr);  // in the bar
}

TEST_F(HitTest, BlockingImageStopsThePointerAtItsLayer) {
    // The machine's button, a popup backdrop over it, the popup's own button above that.
    auto& machineBtn = button("spinBtn", 0, 0, 300, 300);
    auto& backdrop = rootRect("backdrop", 0, 0, 1080, 1920, {0, 0, 0, 0});
    backdrop.image()->blocksPointer = true;
    auto& close = button("close", 300, 300, 100, 100);

    struct Case {
        const char* what;
        void (*change)(GameObject& backdrop);
        GameObject* wantCentre;  ///< under the machine's button
    };
    const Case cases[] = {
        {"clear backdrop blocks", [](GameObject&) {}, nullptr},
        {"hidden backdrop lets through", [](GameObject& b) { b.setActive(false); }, &machineBtn},
        {"undrawn image lets through", [](GameObject& b) { b.image()->visible = false; }, &machineBtn},
        {"flag off lets through", [](GameObject& b) { b.image()->blocksPointer = false; }, &machineBtn},
        {"backdrop elsewhere lets through",
         [](GameObject& b) {
             b.transform().localPosition = {0, 700, 0};
             b.transform().size = {1080, 400};
         },
         &machineBtn},
        {"blocking button not interactable still blocks",
         [](GameObject& b) { b.addButton().interactable = false; }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(backdrop);
        EXPECT_EQ(at(0, 0), c.wantCentre);
        EXPECT_EQ(at(300, 300), &close);  // drawn above the backdrop
        // Undo for the next case.
        backdrop.setActive(true);
        backdrop.transform().localPosition = {0, 0, 0};
        backdrop.transform().size = {1080, 1920};
        *backdrop.image() = Image{};
        backdrop.image()->color = {0, 0, 0, 0};
        backdrop.image()->blocksPointer = true;
        if (backdrop.button()) backdrop.button()->interactable = true;
    }
}

TEST_F(HitTest, BlockingImageThatIsItselfAButtonIsHit) {
    button("below", 0, 0, 300, 300);
    auto& panel = button("panel", 0, 0, 600, 600);
    panel.image()->blocksPointer = true;
    EXPECT_EQ(at(0, 0), &panel);
}

TEST_F(HitTest, BlockingImageInsideAClippingParentBlocksOnlyInsideTheClip) {
    auto& machineBtn = button("spinBtn", 0, 0, 400, 400);
    auto& window = rootRect("window", -100, 0, 200, 400, {0, 0, 0, 0});  // x -200..0
    window.clipChildren = true;
    childRect(window, "veil", 100, 0, 400, 400, {0, 0, 0, 0}).image()->blocksPointer = true;  // x -200..200
    EXPECT_EQ(at(-100, 0), nullptr);
    EXPECT_EQ(at(100, 0), &machineBtn);  // the veil is cut off here
}

}  // namespace
}  // namespace bv
