// Which button a pointer finds: the topmost shown, interactable one under it, as drawn.
#include "runtime/hit_test.h"

#include <gtest/gtest.h>

#include "support/scene_fixture.h"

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

TEST_F(HitTest, AModalLayerHidesWhatIsDrawnBeforeItWhereverThePointerIs) {
    // The machine's button, a popup's layer over it, the popup's own button inside it, and
    // a later control drawn over the layer.
    auto& machineBtn = button("spinBtn", 0, 0, 300, 300);
    auto& popup = rootRect("popup", 0, 0, 600, 600, {0, 0, 0, 0});
    popup.modal = true;
    auto& close = popup.addChild("close");
    SceneFixture::rect(close, 200, 200, 100, 100, kRed);
    close.addButton();
    auto& later = button("later", -400, -800, 100, 100);

    struct Case {
        const char* what;
        void (*change)(GameObject& popup);
        bool blocks;
    };
    const Case cases[] = {
        {"an open layer blocks, even beside its rectangle", [](GameObject&) {}, true},
        {"a hidden layer lets through", [](GameObject& p) { p.setActive(false); }, false},
        {"a layer that is not a modal lets through", [](GameObject& p) { p.modal = false; }, false},
        {"a layer with a button of its own that is not interactable still blocks",
         [](GameObject& p) { p.addButton().interactable = false; }, true},
        // Last: it stays on its way out.
        {"a layer on its way out lets through", [](GameObject& p) { p.world().destroy(p); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(popup);
        EXPECT_EQ(at(0, 0), c.blocks ? nullptr : &machineBtn);
        if (popup.activeInHierarchy()) {
            EXPECT_EQ(at(200, 200), &close);  // it holds this one
        }
        EXPECT_EQ(at(-400, -800), &later);  // drawn after the layer
        popup.setActive(true);
        popup.modal = true;
    }
}

}  // namespace
}  // namespace bv
