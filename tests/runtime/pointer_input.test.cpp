// Pointers and keys become presses and releases of the right buttons: a release over the
// pressed button clicks it, one anywhere else cancels the press.
#include "runtime/pointer_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/component.h"
#include "support/scene_fixture.h"

namespace bv {
namespace {

class PointerInputTest : public ::testing::Test, public testing::SceneFixture {
protected:
    GameObject& button(const char* name, float x, float y) {
        auto& o = rootRect(name, x, y, 200, 200, testing::kRed);
        auto& b = o.addButton();
        const std::string n = name;
        b.onPress.push_back([this, n] { events.push_back("press " + n); });
        b.onRelease.push_back([this, n] { events.push_back("release " + n); });
        b.onClick.push_back([this, n] { events.push_back("click " + n); });
        return o;
    }
    void down(float x, float y, std::int64_t pointer = PointerInput::kMouse) {
        input.pointerDown(pointer, 540 + x, 960 - y, fit);
    }
    void up(float x, float y, std::int64_t pointer = PointerInput::kMouse) {
        input.pointerUp(pointer, 540 + x, 960 - y, fit);
    }
    std::vector<std::string> frame() {
        world.step(1.0 / 60);
        auto out = std::move(events);
        events.clear();
        return out;
    }

    PointerInput input{world};
    CanvasFit fit = CanvasFit::forOutput(1080, 1920);
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(PointerInputTest, ReleaseOverThePressedButtonClicksItAndAnywhereElseCancels) {
    auto& spin = button("spinBtn", 0, 0);
    button("betBtn", 400, 0);
    struct Case {
        const char* what;
        float upX, upY;
        Events afterUp;
    };
    const Case cases[] = {
        {"let go where it went down", 0, 0, {"release spinBtn", "click spinBtn"}},
        {"moved within the button", 90, -90, {"release spinBtn", "click spinBtn"}},
        {"dragged onto another button", 400, 0, {}},
        {"dragged onto nothing", 800, 800, {}},
        {"dragged off the screen", 2000, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        down(0, 0);
        EXPECT_EQ(frame(), (Events{"press spinBtn"}));
        EXPECT_TRUE(spin.button()->pressed);
        up(c.upX, c.upY);
        EXPECT_EQ(frame(), c.afterUp);
        EXPECT_FALSE(spin.button()->pressed) << "a cancelled press lets the button go too";
    }
    up(0, 0);        // nothing held
    down(800, 800);  // nothing there
    up(800, 800);
    EXPECT_EQ(frame(), Events{});
}

TEST_F(PointerInputTest, ALetGoOverTheButtonOnceAPopupCoversItCancels) {
    button("spinBtn", 0, 0);
    down(0, 0);
    EXPECT_EQ(frame(), (Events{"press spinBtn"}));
    rootRect("popup", 0, 0, 1080, 1920, testing::kBlue).modal = true;
    up(0, 0);
    EXPECT_EQ(frame(), Events{});
}

TEST_F(PointerInputTest, ASecondPressWithoutAReleaseLetsTheFirstButtonGoWithoutAClick) {
    button("spinBtn", 0, 0);
    button("betBtn", 400, 0);
    down(0, 0);
    down(400, 0);  // the release between them was lost
    up(400, 0);
    EXPECT_EQ(frame(), (Events{"press spinBtn", "press betBtn", "release betBtn", "click betBtn"}));
}

TEST_F(PointerInputTest, FingersHoldButtonsIndependently) {
    button("spinBtn", 0, 0);
    button("betBtn", 400, 0);
    down(0, 0, 7);
    down(400, 0, 8);
    up(400, 0, 8);
    EXPECT_EQ(frame(), (Events{"press spinBtn", "press betBtn", "release betBtn", "click betBtn"}));
    up(0, 0, 7);
    EXPECT_EQ(frame(), (Events{"release spinBtn", "click spinBtn"}));
}

TEST_F(PointerInputTest, SpaceHoldsTheSpinButtonWhileItCanBePressed) {
    auto& spin = button("spinBtn", 0, 0);
    input.spaceDown(fit);
    input.spaceDown(fit);  // a second down without an up is the same hold
    EXPECT_EQ(frame(), (Events{"press spinBtn"}));
    input.spaceUp();
    input.spaceUp();
    EXPECT_EQ(frame(), (Events{"release spinBtn", "click spinBtn"}));

    spin.button()->interactable = false;
    input.spaceDown(fit);
    input.spaceUp();
    spin.button()->interactable = true;
    spin.setActive(false);
    input.spaceDown(fit);
    input.spaceUp();
    EXPECT_EQ(frame(), Events{});
}

// Space is a press at the spin button's centre: whatever a pointer there would hit instead,
// or a modal layer anywhere over it, keeps it from the spin button.
struct SpaceCover {
    const char* name;
    float x, y, w, h;        ///< the cover's rectangle, drawn after the spin button
    bool modal, isButton;    ///< a modal layer / a button of its own
    bool reachesSpin;
};

class SpaceUnderCovers : public PointerInputTest, public ::testing::WithParamInterface<SpaceCover> {};

TEST_P(SpaceUnderCovers, PressesTheSpinButtonOnlyWhereAPointerWould) {
    const SpaceCover& c = GetParam();
    button("spinBtn", 0, 0);
    auto& cover = rootRect("cover", c.x, c.y, c.w, c.h, testing::kBlue);
    cover.modal = c.modal;
    if (c.isButton) cover.addButton();
    input.spaceDown(fit);
    input.spaceUp();
    EXPECT_EQ(frame(), c.reachesSpin ? (Events{"press spinBtn", "release spinBtn", "click spinBtn"}) : Events{});
}

INSTANTIATE_TEST_SUITE_P(Covers, SpaceUnderCovers,
                         ::testing::Values(SpaceCover{"popupLayer", 0, 0, 1080, 1920, true, false, false},
                                           SpaceCover{"shadeButton", 0, 0, 1080, 1920, false, true, false},
                                           // A modal dialog that does not cover the button still holds it.
                                           SpaceCover{"dialogBesideTheButton", 0, 600, 600, 400, true, false, false},
                                           // Covering an edge of the button but not its centre.
                                           SpaceCover{"buttonBesideTheCentre", 0, 400, 1080, 700, false, true, true},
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

TEST_F(PointerInputTest, BackAndFocusReachTheGame) {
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
