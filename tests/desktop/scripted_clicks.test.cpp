// Scripted clicks: how they are written, and the mouse events they put in the window's queue.
#include "desktop/scripted_clicks.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "support/scene_fixture.h"

namespace bv {
namespace {

// Checks how the text form of scripted clicks is read and which SDL mouse events a ScriptedClicker
// queues as time passes. The parsing case needs no SDL. The clicker cases build a small world,
// call frame() with hand-picked times instead of waiting on a clock, and read the event queue to
// see what those frames added. That queue is shared by the whole process, so it is flushed before
// and after each clicker case.
TEST(ScriptedClicks, AreReadAsTimesAndButtonNames) {
    using Clicks = std::vector<ScriptedClick>;
    EXPECT_EQ(parseScriptedClicks("3.5:spinBtn"), (Clicks{{3.5, "spinBtn", {}}}));
    EXPECT_EQ(parseScriptedClicks("6:close,0:spinBtn"), (Clicks{{0, "spinBtn", {}}, {6, "close", {}}}));  // in time order
    // Two signed numbers after the name are a drag, x then y, in layout units; without them the
    // drag stays empty, which differs from a drag of zero length.
    EXPECT_EQ(parseScriptedClicks("6:machine2+0-600,7:spinBtn+12.5+3"),
              (Clicks{{6, "machine2", Vec2{0, -600}}, {7, "spinBtn", Vec2{12.5f, 3}}}));
    // The time must be finite and not negative, the name not empty, and a drag exactly two signed
    // finite numbers. 1e99 fits a double but not a float. One bad entry rejects the whole list, as
    // the trailing comma shows.
    for (const char* bad : {"", "spinBtn", "3.5", "3.5:", ":spinBtn", "-1:spinBtn", "x:spinBtn", "3.5x:spinBtn",
                            "3.5:spinBtn,", "nan:spinBtn", "inf:spinBtn", "1:+0+5", "1:btn+5", "1:btn+5+",
                            "1:btn+5-x", "1:btn+5+6+7", "1:btn5+6", "1:btn++5+6", "1:btn+inf+0", "1:btn+1e99+0"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseScriptedClicks(bad));
    }
}

class ScriptedClickerTest : public ::testing::Test, public testing::SceneFixture {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    // Empties the queue and keeps only button events, so a later call returns just what was added
    // since this one.
    std::vector<SDL_MouseButtonEvent> queued() {
        std::vector<SDL_MouseButtonEvent> out;
        SDL_PumpEvents();
        for (SDL_Event e; SDL_PollEvent(&e);)
            if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) out.push_back(e.button);
        return out;
    }
    // Layout (0, 0) falls on pixel (270, 480) and y flips: pixel = (270 + x / 2, 480 - y / 2).
    const CanvasFit fit = CanvasFit::forOutput(540, 960);  // half a pixel per layout unit
};

TEST_F(ScriptedClickerTest, PressesTheButtonCentreWhenDueAndReleasesItSoonAfter) {
    auto& parent = world.createRoot("panel");
    parent.transform().localPosition = {100, 0, 0};
    childRect(parent, "spinBtn", 200, -400, 100, 100, testing::kRed).addButton();  // canvas (300, -400)
    ScriptedClicker clicker({{1.0, "spinBtn", {}}});

    clicker.frame(0.9, world, fit, 1, 1, 7);
    EXPECT_TRUE(queued().empty());
    clicker.frame(1.0, world, fit, 2, 2, 7);  // the window's points are twice the pixels here
    auto down = queued();
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].type, SDL_MOUSEBUTTONDOWN);
    EXPECT_EQ(down[0].button, SDL_BUTTON_LEFT);
    EXPECT_EQ(down[0].windowID, 7u);
    // SDL gives this id to mouse events it makes from touches; the scripted press must count as a
    // real mouse's.
    EXPECT_NE(down[0].which, SDL_TOUCH_MOUSEID);
    // Canvas (300, -400) is pixel (420, 680), which the factor of 2 turns into point (840, 1360).
    EXPECT_EQ(down[0].x, (270 + 150) * 2);
    EXPECT_EQ(down[0].y, (480 + 200) * 2);
    // The press alone does not finish a click; its release is still owed.
    EXPECT_FALSE(clicker.done());

    // Halfway through the hold there is neither an early release nor a second press.
    clicker.frame(1.0 + ScriptedClicker::kHoldSeconds / 2, world, fit, 2, 2, 7);
    EXPECT_TRUE(queued().empty());
    clicker.frame(1.0 + ScriptedClicker::kHoldSeconds, world, fit, 2, 2, 7);
    auto up = queued();
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].type, SDL_MOUSEBUTTONUP);
    EXPECT_EQ(up[0].x, down[0].x);
    EXPECT_TRUE(clicker.done());
}

// A drag: pressed at the centre, let go where the drag ends.
TEST_F(ScriptedClickerTest, ADragPressesTheCentreAndLetsGoWhereTheDragEnds) {
    rootRect("machine2", 100, 200, 100, 100, testing::kRed).addButton();  // pixels (320, 380)
    ScriptedClicker clicker({{1.0, "machine2", Vec2{40, -600}}});
    clicker.frame(1.0, world, fit, 2, 2, 7);
    auto down = queued();
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].type, SDL_MOUSEBUTTONDOWN);
    EXPECT_EQ(down[0].x, 320 * 2);
    EXPECT_EQ(down[0].y, 380 * 2);
    clicker.frame(1.0 + ScriptedClicker::kHoldSeconds, world, fit, 2, 2, 7);
    auto up = queued();
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].type, SDL_MOUSEBUTTONUP);
    EXPECT_EQ(up[0].x, (320 + 20) * 2);
    EXPECT_EQ(up[0].y, (380 + 300) * 2);  // 600 units down: 300 pixels, 600 points
    EXPECT_TRUE(clicker.done());
}

TEST_F(ScriptedClickerTest, WaitsForTheButtonToBeShownAndPressable) {
    auto& button = rootRect("spinBtn", 0, 0, 100, 100, testing::kRed);
    // Two obstacles, lifted one at a time below, so each must hold the click back by itself.
    button.addButton().interactable = false;
    button.setActive(false);
    ScriptedClicker clicker({{0.5, "spinBtn", {}}});
    clicker.frame(1, world, fit, 1, 1, 1);
    button.setActive(true);
    clicker.frame(2, world, fit, 1, 1, 1);
    // One read covers both earlier frames, as nothing drained the queue between them. The click,
    // due at 0.5, is kept rather than dropped.
    EXPECT_TRUE(queued().empty());
    button.button()->interactable = true;
    clicker.frame(3, world, fit, 1, 1, 1);
    auto down = queued();
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].x, 270);
    EXPECT_EQ(down[0].y, 480);
}

}  // namespace
}  // namespace bv
