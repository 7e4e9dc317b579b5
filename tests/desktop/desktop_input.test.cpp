// Pointers and keys become presses and releases of the right buttons.
#include "desktop/desktop_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/component.h"
#include "scene_fixture.h"

namespace bv {
namespace {

class DesktopInputTest : public ::testing::Test, public testing::SceneFixture {
protected:
    GameObject& button(const char* name, float x, float y) {
        auto& o = rootRect(name, x, y, 200, 200, testing::kRed);
        auto& b = o.addButton();
        const std::string n = name;
        b.onPress.push_back([this, n] { events.push_back("press " + n); });
        b.onClick.push_back([this, n] { events.push_back("click " + n); });
        return o;
    }
    void down(float x, float y, std::int64_t pointer = DesktopInput::kMouse) {
        input.pointerDown(pointer, 540 + x, 960 - y, fit);
    }
    std::vector<std::string> frame() {
        world.step(1.0 / 60);
        auto out = std::move(events);
        events.clear();
        return out;
    }

    DesktopInput input{world};
    CanvasFit fit = CanvasFit::forOutput(1080, 1920);
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(DesktopInputTest, ReleaseGoesToThePressedButtonWhereverThePointerIs) {
    button("spinBtn", 0, 0);
    button("betBtn", 400, 0);
    down(0, 0);
    EXPECT_EQ(frame(), (Events{"press spinBtn"}));
    input.pointerUp(DesktopInput::kMouse);
    EXPECT_EQ(frame(), (Events{"click spinBtn"}));
    input.pointerUp(DesktopInput::kMouse);  // nothing held
    down(800, 800);                          // nothing there
    input.pointerUp(DesktopInput::kMouse);
    EXPECT_EQ(frame(), Events{});
}

TEST_F(DesktopInputTest, FingersHoldButtonsIndependently) {
    button("spinBtn", 0, 0);
    button("betBtn", 400, 0);
    down(0, 0, 7);
    down(400, 0, 8);
    input.pointerUp(8);
    EXPECT_EQ(frame(), (Events{"press spinBtn", "press betBtn", "click betBtn"}));
    input.pointerUp(7);
    EXPECT_EQ(frame(), (Events{"click spinBtn"}));
}

TEST_F(DesktopInputTest, SpaceHoldsTheSpinButtonWhileItCanBePressed) {
    auto& spin = button("spinBtn", 0, 0);
    input.spaceDown(fit);
    input.spaceDown(fit);  // a second down without an up is the same hold
    EXPECT_EQ(frame(), (Events{"press spinBtn"}));
    input.spaceUp();
    input.spaceUp();
    EXPECT_EQ(frame(), (Events{"click spinBtn"}));

    spin.button()->interactable = false;
    input.spaceDown(fit);
    input.spaceUp();
    spin.button()->interactable = true;
    spin.setActive(false);
    input.spaceDown(fit);
    input.spaceUp();
    EXPECT_EQ(frame(), Events{});
}

// Space is a press at the spin button's centre: whatever a pointer there would hit instead
// keeps it from the spin button.
struct SpaceCover {
    const char* name;
    float x, y, w, h;        ///< the cover's rectangle, drawn after the spin button
    bool blocks, isButton;   ///< a backdrop that blocks the pointer / a button of its own
    bool reachesSpin;
};

class SpaceUnderCovers : public DesktopInputTest, public ::testing::WithParamInterface<SpaceCover> {};

TEST_P(SpaceUnderCovers, PressesTheSpinButtonOnlyWhereAPointerWould) {
    const SpaceCover& c = GetParam();
    button("spinBtn", 0, 0);
    auto& cover = rootRect("cover", c.x, c.y, c.w, c.h, testing::kBlue);
    cover.image()->blocksPointer = c.blocks;
    if (c.isButton) cover.addButton();
    input.spaceDown(fit);
    input.spaceUp();
    EXPECT_EQ(frame(), c.reachesSpin ? (Events{"press spinBtn", "click spinBtn"}) : Events{});
}

INSTANTIATE_TEST_SUITE_P(Covers, SpaceUnderCovers,
                         ::testing::Values(SpaceCover{"popupBackdrop", 0, 0, 1080, 1920, true, false, false},
                                           SpaceCover{"shadeButton", 0, 0, 1080, 1920, false, true, false},
                                           // Covering an edge of the button but not its centre.
                                           SpaceCover{"panelBesideTheCentre", 0, 400, 1080, 700, true, false, true},
                                           // A picture that lets presses through.
                                           SpaceCover{"decoration", 0, 0, 400, 400, false, false, true}),
                         [](const auto& param) { return std::string(param.param.name); });

/// Records what the game sees of the back key and focus.
struct Probe : Component {
    std::vector<std::string>* seen = nullptr;
    void update() override {
        if (world().input().backKeyDown()) seen->push_back("back");
    }
    void onApplicationFocus(bool focused) override { seen->push_back(focused ? "gained" : "lost"); }
};

TEST_F(DesktopInputTest, BackAndFocusReachTheGame) {
    world.createRoot("probe").addComponent<Probe>().seen = &events;
    input.back();
    EXPECT_EQ(frame(), (Events{"back"}));
    EXPECT_EQ(frame(), Events{});
    input.focus(false);
    input.focus(true);
    EXPECT_EQ(frame(), (Events{"lost", "gained"}));
}

}  // namespace
}  // namespace bv
