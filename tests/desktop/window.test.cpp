// The game in a real window on a virtual X display: it starts, shows the machine, takes a
// click on the spin button through the window's own input and hit test, books the spin,
// and leaves with a clean exit and a screenshot.
#include "desktop/window_run.h"

namespace bv {
namespace {

namespace fs = std::filesystem;
using namespace bv::test;

TEST_F(WindowTest, PlaysASpinClickedInTheWindowAndLeavesCleanly) {
    const fs::path store = dir / "player.db", shot = dir / "exit.png", log = dir / "window.log";
    Command window = privateRun();
    window << "BRIGHTVAULT_QUIT_AFTER=6 BRIGHTVAULT_EXIT_SHOT=" << shot
           << " BRIGHTVAULT_AUTOCLICK=3.5:spinBtn xvfb-run -a -s '-screen 0 1280x1024x24' " << fs::path(BV_EXECUTABLE)
           << " --store " << store << " --seed 7 >" << log << " 2>&1";
    const int status = run(window);
    ASSERT_EQ(status, 0) << readAll(log);

    // The machine is on screen: the green spin button, the orange maximum-bet button, the
    // red pay-line arrows beside the reels and the dark credit display. Hues, not levels: a
    // popup may have come up over the machine by the end and darkened all of it.
    ASSERT_TRUE(fs::exists(shot)) << readAll(log);
    const Shot picture(shot);
    ASSERT_NE(picture.surface, nullptr) << IMG_GetError();
    const auto spin = picture.at(300, -720);
    EXPECT_GT(spin.g, 1.8 * spin.r);
    EXPECT_GT(spin.g, 1.8 * spin.b);
    const auto maxBet = picture.at(-50, -680);
    EXPECT_GT(maxBet.r, 2 * maxBet.g);
    EXPECT_GT(maxBet.r, 4 * maxBet.b);
    for (float x : {-500.0f, 500.0f}) {
        const auto arrow = picture.at(x, 250);
        EXPECT_GT(arrow.r, 2.5 * arrow.g);
        EXPECT_GT(arrow.r, 2.5 * arrow.b);
    }
    for (float x : {-140.0f, 360.0f}) {
        const auto display = picture.at(x, -480);
        EXPECT_LT(display.r, 60);
        EXPECT_LT(display.g, 40);
        EXPECT_GT(display.b, 2 * display.r);
    }

    // The click spun the reels: the store holds what the same click gives a headless run
    // with the same seed, the bet of 3 taken off the 50,000 a new player starts with.
    const fs::path script = dir / "spin.script", headlessStore = dir / "headless.db";
    std::ofstream(script) << "scene splash\nadvance 3.5\ntap spinBtn\nadvance 2.5\n";
    Command headlessRun = privateRun();
    headlessRun << fs::path(BV_EXECUTABLE) << " --headless --seed 7 --store " << headlessStore << " --script "
                << script << " >" << log << " 2>&1";
    ASSERT_EQ(run(headlessRun), 0) << readAll(log);
    const Balance windowed = balanceIn(store), headless = balanceIn(headlessStore);
    EXPECT_EQ(windowed.credits, headless.credits);
    EXPECT_EQ(windowed.diamond, headless.diamond);
    EXPECT_NE(windowed.credits, "50000");
    EXPECT_GE(std::stod(windowed.credits), 50000.0 - 3);
}

}  // namespace
}  // namespace bv
