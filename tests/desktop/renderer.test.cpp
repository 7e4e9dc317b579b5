// Pixels drawn by the scene renderer, probed at known points, on each offscreen backend:
// the GPU one (where the machine has none, the same software renderer again) and software.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "desktop/offscreen_frames.h"
#include "support/scene_fixture.h"

namespace bv {
namespace {

using testing::kBlue;
using testing::kGreen;
using testing::kRed;
using testing::kWhite;

constexpr Rgba8 kBlack{0, 0, 0, 255};

/// Channels within a rounding step of each other.
::testing::AssertionResult near(Rgba8 got, Rgba8 want, int tolerance = 3) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b))
        return ::testing::AssertionFailure() << "got (" << int{got.r} << "," << int{got.g} << "," << int{got.b}
                                             << ") want (" << int{want.r} << "," << int{want.g} << ","
                                             << int{want.b} << ")";
    return ::testing::AssertionSuccess();
}

/// Draws at 1080 x 1920, one pixel per layout unit: canvas (x, y) is pixel (540 + x, 960 - y).
class RendererTest : public ::testing::TestWithParam<OffscreenBackend>, public testing::SceneFixture {
protected:
    explicit RendererTest(RenderAssets assets = {}) : camera(1080, 1920, std::move(assets), GetParam()) {}

    Rgba8 at(float x, float y) {
        return camera.pixel(static_cast<int>(540 + x), static_cast<int>(960 - y));
    }
    void draw() { ASSERT_TRUE(camera.draw(world)); }

    OffscreenCamera camera;
};

TEST_P(RendererTest, ShownRectangleDrawsItsColourAndNothingAround) {
    rootRect("box", 100, 200, 200, 100, kRed);
    draw();
    EXPECT_TRUE(near(at(100, 200), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(1, 151), {255, 0, 0, 255}));   // inside a corner
    EXPECT_TRUE(near(at(100, 260), kBlack));          // above
    EXPECT_TRUE(near(at(210, 200), kBlack));          // right of it
}

TEST_P(RendererTest, LaterObjectsDrawOnTop) {
    rootRect("under", 0, 0, 300, 300, kRed);
    rootRect("over", 0, 0, 100, 100, kBlue);
    draw();
    EXPECT_TRUE(near(at(0, 0), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(120, 0), {255, 0, 0, 255}));
}

TEST_P(RendererTest, HiddenObjectsDrawNothing) {
    struct Case {
        const char* what;
        void (*hide)(GameObject& parent, GameObject& child);
    };
    const Case cases[] = {
        {"object hidden", [](GameObject&, GameObject& c) { c.setActive(false); }},
        {"parent hidden", [](GameObject& p, GameObject&) { p.setActive(false); }},
        {"image not visible", [](GameObject&, GameObject& c) { c.image()->visible = false; }},
        {"alpha zero", [](GameObject&, GameObject& c) { c.image()->color.a = 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world.unloadScene();
        auto& parent = world.createRoot("parent");
        auto& child = childRect(parent, "child", 0, 0, 200, 200, kGreen);
        c.hide(parent, child);
        draw();
        EXPECT_TRUE(near(at(0, 0), kBlack));
    }
}

TEST_P(RendererTest, ClippingParentCutsChildrenAtItsRectangle) {
    auto& window = rootRect("window", 0, 0, 200, 200, {0, 0, 0, 0});
    window.clipChildren = true;
    childRect(window, "strip", 150, 0, 200, 100, kRed);  // spans x 50..250; the window ends at 100
    draw();
    EXPECT_TRUE(near(at(70, 0), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(180, 0), kBlack));

    window.clipChildren = false;
    draw();
    EXPECT_TRUE(near(at(180, 0), {255, 0, 0, 255}));
}

TEST_P(RendererTest, NestedClipsIntersect) {
    auto& outer = rootRect("outer", -100, 0, 400, 400, {0, 0, 0, 0});  // x -300..100
    outer.clipChildren = true;
    auto& inner = childRect(outer, "inner", 200, 0, 400, 400, {0, 0, 0, 0});  // x -100..300
    inner.clipChildren = true;
    childRect(inner, "content", 0, 0, 1000, 100, kGreen);
    draw();
    EXPECT_TRUE(near(at(0, 0), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(-150, 0), kBlack));  // outside inner
    EXPECT_TRUE(near(at(150, 0), kBlack));   // outside outer
}

TEST_P(RendererTest, HalfAlphaBlendsWithWhatIsBelow) {
    rootRect("white", 0, 0, 400, 400, kWhite);
    rootRect("veil", 0, 0, 200, 200, {1, 0, 0, 0.5f});
    rootRect("onBlack", 300, 400, 100, 100, {1, 0, 0, 0.5f});
    draw();
    EXPECT_TRUE(near(at(0, 0), {255, 128, 128, 255}));
    EXPECT_TRUE(near(at(300, 400), {128, 0, 0, 255}));
}

TEST_P(RendererTest, FillAmountRevealsPartOfTheImage) {
    struct Case {
        FillMethod method;
        float amount;
        std::optional<Vec2> lit;  ///< probe points relative to the image centre
        Vec2 dark;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0.5f, Vec2{-100, 0}, {100, 0}},     // from the left
        {FillMethod::Vertical, 0.5f, Vec2{0, -100}, {0, 100}},       // from the bottom
        {FillMethod::Radial, 0.25f, Vec2{100, 100}, {-100, 100}},    // clockwise from the top
        {FillMethod::Radial, 0.75f, Vec2{-100, -100}, {-100, 100}},  // three quarters round
        {FillMethod::None, 0.0f, Vec2{190, -190}, {300, 300}},   // no fill method: all shown
        {FillMethod::Horizontal, 0.0f, std::nullopt, {-190, 0}}, // nothing shown
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method));
        SCOPED_TRACE(c.amount);
        world.unloadScene();
        auto& img = rootRect("meter", 0, 0, 400, 400, kGreen);
        img.image()->fill = c.method;
        img.image()->fillAmount = c.amount;
        draw();
        if (c.lit) {
            EXPECT_TRUE(near(at(c.lit->x, c.lit->y), {0, 255, 0, 255}));
        }
        EXPECT_TRUE(near(at(c.dark.x, c.dark.y), kBlack));
    }
}

TEST_P(RendererTest, RotatedAndScaledParentCarriesItsChild) {
    auto& wheel = world.createRoot("wheel");
    wheel.transform().rotation = 90;  // counter-clockwise: the child's +x points up
    childRect(wheel, "label", 300, 0, 100, 40, kRed);
    auto& big = world.createRoot("big");
    big.transform().localPosition = {-300, -400, 0};
    big.transform().localScale = {2, 2, 1};
    childRect(big, "dot", 50, 0, 50, 50, kBlue);  // at -200 in the canvas, 100 wide
    draw();
    EXPECT_TRUE(near(at(0, 300), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(0, 340), {255, 0, 0, 255}));  // the label's long side now runs up
    EXPECT_TRUE(near(at(300, 0), kBlack));
    EXPECT_TRUE(near(at(40, 300), kBlack));
    EXPECT_TRUE(near(at(-200, -400), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(-160, -360), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(-140, -400), kBlack));
}

TEST_P(RendererTest, ButtonsLookDisabledAndPressed) {
    auto& idle = rootRect("idle", -300, 0, 100, 100, kWhite);
    idle.addButton();
    auto& disabled = rootRect("disabled", 0, 0, 100, 100, kWhite);
    disabled.addButton().interactable = false;
    auto& held = rootRect("held", 300, 0, 100, 100, kWhite);
    held.addButton().pressed = true;
    draw();
    const Rgba8 normal = at(-300, 0), off = at(0, 0), down = at(300, 0);
    EXPECT_TRUE(near(normal, {255, 255, 255, 255}));
    EXPECT_LT(off.r, 200);
    EXPECT_LT(down.r, 250);
    EXPECT_GT(down.r, off.r);
    EXPECT_TRUE(near(at(348, 0), kBlack));  // held buttons sink a little
    EXPECT_TRUE(near(at(-252, 0), normal));
}

// Other shapes show more of the layout, as a phone of that shape does: a layer the size of
// the layout covers the whole output, other objects keep their place around the middle, and
// an anchored one keeps to its edge.
TEST_P(RendererTest, OtherShapesShowMoreOfTheLayoutAroundTheMiddle) {
    OffscreenCamera wide(1000, 1000, {}, GetParam());
    rootRect("everything", 0, 0, 1080, 1920, kWhite);
    ASSERT_TRUE(wide.draw(world));
    // 1000 / 1920 pixels per unit: the layout is about 562 pixels wide; the layer covers all.
    EXPECT_TRUE(near(wide.pixel(5, 500), {255, 255, 255, 255}));
    EXPECT_TRUE(near(wide.pixel(995, 995), {255, 255, 255, 255}));
    world.find("everything")->transform().size = {540, 1920};  // no longer layout-sized
    ASSERT_TRUE(wide.draw(world));
    EXPECT_TRUE(near(wide.pixel(500, 500), {255, 255, 255, 255}));
    EXPECT_TRUE(near(wide.pixel(200, 500), kBlack));
}

TEST_P(RendererTest, AnAnchoredObjectKeepsToItsEdgeOfATallScreen) {
    // 500 x 1111 pixels: 500 / 1080 pixels per unit, 2400 units of height shown (240 more
    // above and below the layout).
    OffscreenCamera tall(500, 1111, {}, GetParam());
    auto& top = rootRect("topBar", 0, 880, 1080, 160, kWhite);  // the layout's top 160 units
    ASSERT_TRUE(tall.draw(world));
    EXPECT_TRUE(near(tall.pixel(250, 10), kBlack));  // unanchored: 240 units below the edge
    EXPECT_TRUE(near(tall.pixel(250, 140), {255, 255, 255, 255}));
    top.anchor = Vec2{0.5f, 1};
    ASSERT_TRUE(tall.draw(world));
    EXPECT_TRUE(near(tall.pixel(250, 10), {255, 255, 255, 255}));
    EXPECT_TRUE(near(tall.pixel(250, 100), kBlack));
}

/// Bounding box of the pixels brighter than black inside a canvas rectangle.
struct LitBox {
    int x0 = 1 << 30, x1 = -1, count = 0;
};
LitBox litPixels(const OffscreenCamera& cam, int px0, int py0, int px1, int py1) {
    LitBox box;
    for (int y = py0; y < py1; ++y)
        for (int x = px0; x < px1; ++x)
            if (cam.pixel(x, y).r > 128) {
                box.x0 = std::min(box.x0, x);
                box.x1 = std::max(box.x1, x);
                ++box.count;
            }
    return box;
}

TEST_P(RendererTest, TextIsAlignedWithinItsRectangle) {
    struct Case {
        const char* text;
        TextAlign align;
        int minX, maxX;  ///< pixels the text must stay within
    };
    // The rectangle runs from pixel 140 to 940; "1,250" is much narrower, the long number much
    // wider at this size and is drawn smaller to stay inside.
    const Case cases[] = {{"1,250", TextAlign::Left, 140, 540},
                          {"1,250", TextAlign::Center, 340, 740},
                          {"1,250", TextAlign::Right, 540, 940},
                          {"769,900,000,000,000", TextAlign::Left, 140, 940},
                          {"769,900,000,000,000", TextAlign::Center, 140, 940},
                          {"769,900,000,000,000", TextAlign::Right, 140, 940}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(static_cast<int>(c.align)));
        world.unloadScene();
        auto& label = world.createRoot("label");
        label.transform().size = {800, 120};
        auto& t = label.addText();
        t.text = c.text;
        t.fontSize = 80;
        t.align = c.align;
        draw();
        const LitBox box = litPixels(camera, 100, 880, 980, 1040);
        EXPECT_GT(box.count, 500);
        EXPECT_GE(box.x0, c.minX);
        EXPECT_LE(box.x1, c.maxX);
    }
}

TEST_P(RendererTest, MarkedSubtreesDrawAfterEverythingElse) {
    // A modal panel that comes early in scene order still covers a later control, and a
    // later marked subtree covers an earlier one.
    auto& panel = rootRect("panel", 0, 0, 400, 400, kRed);
    panel.onTop = true;
    rootRect("control", 0, 0, 100, 100, kBlue);
    auto& popup = rootRect("popup", 150, 0, 100, 100, kGreen);
    popup.onTop = true;
    draw();
    EXPECT_TRUE(near(at(0, 0), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(150, 0), {0, 255, 0, 255}));
}

TEST_P(RendererTest, TextTakesItsColourAndScalesWithItsParent) {
    auto& parent = world.createRoot("parent");
    parent.transform().localScale = {2, 2, 1};
    auto& label = parent.addChild("label");
    label.transform().size = {400, 100};
    auto& t = label.addText();
    t.text = "WIN";
    t.fontSize = 40;
    t.color = kGreen;
    draw();
    LitBox green;
    for (int y = 860; y < 1060; ++y)
        for (int x = 100; x < 980; ++x) {
            const Rgba8 p = camera.pixel(x, y);
            if (p.g > 128) {
                EXPECT_LT(p.r, 60);
                green.x0 = std::min(green.x0, x);
                green.x1 = std::max(green.x1, x);
                ++green.count;
            }
        }
    ASSERT_GT(green.count, 100);
    // Forty units at twice the scale: "WIN" is well over a hundred pixels wide.
    EXPECT_GT(green.x1 - green.x0, 110);
}

class SpriteRendererTest : public RendererTest {
protected:
    static std::filesystem::path artDir() {
        static const std::filesystem::path dir = [] {
            auto d = std::filesystem::temp_directory_path() / ("bv-art-" + std::to_string(::getpid()));
            std::filesystem::create_directories(d);
            std::ofstream(d / "square.svg")
                << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">)"
                   R"(<rect x="0" y="0" width="20" height="40" fill="#00ff00"/>)"
                   R"(<rect x="20" y="0" width="20" height="40" fill="#ffffff"/></svg>)";
            std::ofstream(d / "broken.svg") << "not an svg";
            return d;
        }();
        return dir;
    }
    SpriteRendererTest() : RendererTest(RenderAssets{artDir(), {}}) {}
};

TEST_P(SpriteRendererTest, SpriteIsRasterisedStretchedAndTinted) {
    auto& plain = rootRect("plain", -200, 0, 200, 100, kWhite);
    plain.image()->sprite = "square";
    auto& tinted = rootRect("tinted", 200, 0, 200, 100, {0.5f, 0.5f, 1, 1});
    tinted.image()->sprite = "square";
    draw();
    EXPECT_TRUE(near(at(-250, 0), {0, 255, 0, 255}));    // left half of the artwork
    EXPECT_TRUE(near(at(-150, 30), {255, 255, 255, 255}));  // right half
    EXPECT_TRUE(near(at(150, 0), {0, 128, 0, 255}));
    EXPECT_TRUE(near(at(250, 0), {128, 128, 255, 255}));
}

TEST_P(SpriteRendererTest, LargeSpriteKeepsItsEdgesStraightAtAnyTurn) {
    // The artwork is green on its left half and white on its right: at any placement the
    // boundary must run straight through the image's centre line.
    struct Case {
        float rotation;
        float scaleX;
        Vec2 greenSide;  ///< unit step from the centre line towards the green half, in the canvas
    };
    const Case cases[] = {{0, 1, {-1, 0}}, {180, 1, {1, 0}}, {90, 1, {0, -1}}, {-90, 1, {0, 1}},
                          {0, -1, {1, 0}}, {90, -1, {0, 1}}, {30, 1, {-0.866f, -0.5f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation * c.scaleX);
        world.unloadScene();
        auto& big = rootRect("big", 0, 0, 1000, 1000, kWhite);
        big.image()->sprite = "square";
        big.transform().rotation = c.rotation;
        big.transform().localScale.x = c.scaleX;
        draw();
        const Vec2 along{c.greenSide.y, -c.greenSide.x};
        for (float t : {-400.0f, -200.0f, 0.0f, 200.0f, 400.0f}) {
            SCOPED_TRACE(t);
            const Vec2 p{along.x * t, along.y * t};
            EXPECT_TRUE(near(at(p.x + c.greenSide.x * 4, p.y + c.greenSide.y * 4), {0, 255, 0, 255}));
            EXPECT_TRUE(near(at(p.x - c.greenSide.x * 4, p.y - c.greenSide.y * 4), {255, 255, 255, 255}));
        }
    }
}

TEST_P(SpriteRendererTest, MissingOrBrokenArtworkDrawsNothing) {
    rootRect("missing", -200, 0, 100, 100, kWhite).image()->sprite = "nowhere";
    rootRect("broken", 0, 0, 100, 100, kWhite).image()->sprite = "broken";
    rootRect("escape", 200, 0, 100, 100, kWhite).image()->sprite = "../square";
    draw();
    draw();
    EXPECT_TRUE(near(at(-200, 0), kBlack));
    EXPECT_TRUE(near(at(0, 0), kBlack));
    EXPECT_TRUE(near(at(200, 0), kBlack));
}

TEST_P(RendererTest, ShotWritesAPng) {
    rootRect("box", 0, 0, 100, 100, kRed);
    const auto png = std::filesystem::temp_directory_path() / ("bv-shot-" + std::to_string(::getpid())) / "frame.png";
    ASSERT_TRUE(camera.shot(world, png));
    std::ifstream in(png, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    std::filesystem::remove_all(png.parent_path());
}

std::string backendName(const ::testing::TestParamInfo<OffscreenBackend>& info) {
    return info.param == OffscreenBackend::Software ? "Software" : "Automatic";
}
INSTANTIATE_TEST_SUITE_P(Backends, RendererTest,
                         ::testing::Values(OffscreenBackend::Automatic, OffscreenBackend::Software), backendName);
INSTANTIATE_TEST_SUITE_P(Backends, SpriteRendererTest,
                         ::testing::Values(OffscreenBackend::Automatic, OffscreenBackend::Software), backendName);

}  // namespace
}  // namespace bv
