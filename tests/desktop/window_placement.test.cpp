// Where the window opens: the largest portrait window that fits the display it opens on,
// or the place the player gave it last time while that place is still on a display.
#include "desktop/window_placement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "desktop/window_memory.h"
#include "runtime/log.h"
#include "support/temp_folder.h"

namespace bv {

void PrintTo(const ScreenRect& r, std::ostream* out) {
    *out << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
}

namespace {

constexpr WindowFrame kTitleBar{30, 0, 0, 0};
constexpr WindowFrame kNoFrame{};

struct PlaceCase {
    const char* name;
    std::vector<ScreenRect> usable;
    std::size_t openOn;
    std::optional<ScreenRect> remembered;
    WindowFrame frame;
    ScreenRect expected;
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class WindowPlacement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(WindowPlacement, PutsTheWindowWhereThePlayerCanUseIt) {
    const PlaceCase& c = GetParam();
    const ScreenRect r = placeWindow(c.usable, c.openOn, c.remembered, c.frame);
    EXPECT_EQ(r, c.expected);
}

// Usable areas are those a desktop reports with a 40-pixel panel at the bottom.
INSTANTIATE_TEST_SUITE_P(
    Displays, WindowPlacement,
    ::testing::Values(
        // The laptop where a 540 x 960 window lost its top bar above the screen: 698 tall
        // under a 30-pixel title bar, 9:16 (392.6 wide, rounded down), centred.
        PlaceCase{"Laptop1366x768", {{0, 0, 1366, 728}}, 0, std::nullopt, kTitleBar, {487, 30, 392, 698}},
        PlaceCase{"Desktop1920x1080", {{0, 0, 1920, 1040}}, 0, std::nullopt, kTitleBar, {676, 30, 568, 1010}},
        // A portrait display is limited by its width: the whole 1080 x 1920, unframed.
        PlaceCase{"Portrait1080x1920", {{0, 0, 1080, 1920}}, 0, std::nullopt, kNoFrame, {0, 0, 1080, 1920}},
        PlaceCase{"PortraitUnderATitleBar", {{0, 0, 1080, 1880}}, 0, std::nullopt, kTitleBar, {20, 30, 1040, 1850}},
        // Opening on the second of two monitors centres it there, in that monitor's size.
        PlaceCase{"SecondOfTwoMonitors", {{0, 0, 1920, 1040}, {1920, 0, 1366, 728}}, 1, std::nullopt, kTitleBar,
                  {2407, 30, 392, 698}},
        PlaceCase{"KeptPlaceOnTheSecondMonitor", {{0, 0, 1920, 1040}, {1920, 0, 1366, 728}}, 0,
                  ScreenRect{2100, 50, 400, 660}, kTitleBar, {2100, 50, 400, 660}},
        // The monitor it was kept on has been unplugged: opened as new on the one left.
        PlaceCase{"KeptPlaceOnAGoneMonitor", {{0, 0, 1920, 1040}}, 0, ScreenRect{2100, 50, 400, 660}, kTitleBar,
                  {676, 30, 568, 1010}},
        // Dragged half past the right edge: kept in size, moved back inside.
        PlaceCase{"KeptPlacePastTheEdge", {{0, 0, 1920, 1040}}, 0, ScreenRect{1600, 100, 540, 700}, kTitleBar,
                  {1380, 100, 540, 700}},
        // Kept on a display that has since become smaller: shrunk to fit, title bar on screen.
        PlaceCase{"KeptPlaceLargerThanTheDisplayNow", {{0, 0, 1366, 728}}, 0, ScreenRect{100, 0, 600, 1000},
                  kTitleBar, {100, 30, 600, 698}},
        // A display below the playable minimum gets the minimum, title bar reachable at the top.
        PlaceCase{"TinyDisplay", {{0, 0, 320, 240}}, 0, std::nullopt, kTitleBar, {0, 30, 360, 640}},
        PlaceCase{"TinyDisplayWithAKeptPlace", {{0, 0, 320, 240}}, 0, ScreenRect{10, 40, 300, 200}, kTitleBar,
                  {0, 30, 360, 640}},
        // The smallest display in common use, 1280 x 720 with its panel, still takes the
        // whole window, title bar included (650 rows under it).
        PlaceCase{"Laptop1280x720", {{0, 0, 1280, 680}}, 0, std::nullopt, kTitleBar, {457, 30, 365, 650}},
        // A kept place smaller than the smallest playable window is grown to it.
        PlaceCase{"KeptPlaceBelowTheMinimum", {{0, 0, 1920, 1040}}, 0, ScreenRect{100, 100, 270, 480}, kTitleBar,
                  {100, 100, 360, 640}},
        PlaceCase{"NoDisplayReported", {}, 0, std::nullopt, kTitleBar, {0, 0, 360, 640}},
        PlaceCase{"OpenOnADisplayNotThere", {{0, 0, 1920, 1040}}, 3, std::nullopt, kTitleBar, {676, 30, 568, 1010}}),
    [](const ::testing::TestParamInfo<PlaceCase>& p) { return std::string(p.param.name); });

struct ParseCase {
    const char* text;
    std::optional<ScreenRect> expected;  ///< none: refused
};

TEST(RememberedWindowFile, ReadsFourWholeNumbersAndRefusesAnythingElse) {
    const ParseCase cases[] = {
        {"100 200 540 960\n", ScreenRect{100, 200, 540, 960}},
        {"  -1366 0 392 698", ScreenRect{-1366, 0, 392, 698}},  // a monitor left of the primary
        {"", std::nullopt},
        {"100 200 540", std::nullopt},
        {"100 200 540 960 7", std::nullopt},
        {"100 200 0 960", std::nullopt},
        {"100 200 540 -960", std::nullopt},
        {"1.5 200 540 960", std::nullopt},
        {"100 200 540 960px", std::nullopt},
        {"x y w h", std::nullopt},
        {"100 200 999999 960", std::nullopt},
        {"5000000 200 540 960", std::nullopt},
        {"100 200 99999999999999999999 960", std::nullopt},
        {"-9223372036854775808 0 400 700", std::nullopt},
        {"0 -9223372036854775808 400 700", std::nullopt},
        {"9223372036854775807 0 400 700", std::nullopt},
    };
    for (const ParseCase& c : cases) {
        const auto parsed = parseRememberedWindow(c.text);
        if (c.expected) {
            ASSERT_TRUE(std::holds_alternative<ScreenRect>(parsed)) << c.text << ": " << std::get<std::string>(parsed);
            EXPECT_EQ(std::get<ScreenRect>(parsed), *c.expected) << c.text;
            EXPECT_EQ(parseRememberedWindow(formatRememberedWindow(*c.expected)), parsed) << "written as read";
        } else {
            EXPECT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
        }
    }
}

TEST(RememberedWindowFile, IsKeptOwnerOnlyAndIgnoredWithAReasonWhenMalformed) {
    const test::TempFolder folder;
    const auto file = folder.path() / "config" / "brightvault" / "window.txt";
    Log log;
    EXPECT_EQ(readRememberedWindow(file, log), std::nullopt) << "nothing kept yet";
    EXPECT_TRUE(log.lines().empty()) << "a first run is not a fault";

    ASSERT_TRUE(writeRememberedWindow(file, {480, 20, 405, 720}, log));
    EXPECT_EQ(readRememberedWindow(file, log), (ScreenRect{480, 20, 405, 720}));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777U, 0600U);
    ASSERT_EQ(::stat(file.parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777U, 0700U);

    std::ofstream(file) << "480 20 wide 720\n";
    EXPECT_EQ(readRememberedWindow(file, log), std::nullopt);
    ASSERT_EQ(log.lines().size(), 1U);
    EXPECT_NE(log.lines()[0].text.find(file.string()), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("number 3"), std::string::npos) << log.lines()[0].text;

    // A folder in the file's way: not kept, said why, nothing thrown.
    EXPECT_FALSE(writeRememberedWindow(file / "below", {0, 0, 300, 500}, log));
    EXPECT_EQ(log.lines().size(), 2U);
}

}  // namespace
}  // namespace bv
