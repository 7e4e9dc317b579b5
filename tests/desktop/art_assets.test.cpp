// The artwork in assets/art, read the way the game reads it (SDL2_image's SVG rasteriser).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <sstream>
#include <string>

#include "desktop/art_probe.h"
#include "session/session.h"
#include "presentation/reel_strips.h"
#include "runtime/asset_folder.h"
#include "runtime/game_object.h"

namespace bv {
namespace {

using namespace art_probe;

namespace fs = std::filesystem;

// BV_ASSET_DIR has to be defined when this is compiled; the scenes folder is found through it too.
const fs::path kArtDir = fs::path(BV_ASSET_DIR) / "art";

// Whole pixels, compared directly with the loaded surface: one layout unit is one pixel at the
// size the picture is rasterised to.
struct Size {
    int w;
    int h;
};

// Every picture the scenes refer to, at its size in layout units.
const std::map<std::string, Size> kArt = {
    {"bg_machine2", {1080, 1920}},     {"machine_frame", {1040, 720}},    {"reel_window", {300, 480}},
    {"top_bar", {1080, 200}},          {"bottom_bar", {1080, 360}},       {"panel_display", {320, 110}},
    {"symbol_W", {260, 190}},          {"symbol_1", {260, 190}},          {"symbol_2", {260, 190}},
    {"symbol_3", {260, 190}},          {"symbol_4", {260, 190}},          {"symbol_5", {260, 190}},
    {"symbol_M", {260, 190}},          {"symbol_K", {260, 190}},          {"highlight_W", {260, 190}},
    {"highlight_1", {260, 190}},       {"highlight_2", {260, 190}},       {"highlight_3", {260, 190}},
    {"highlight_4", {260, 190}},       {"highlight_5", {260, 190}},       {"highlight_M", {260, 190}},
    {"diamond_light", {48, 48}},       {"jackpot_light", {300, 480}},     {"fastspin_light", {300, 480}},
    {"idle_light", {40, 40}},          {"btn_spin", {280, 280}},          {"btn_stop", {280, 280}},
    {"btn_bet_one", {150, 110}},       {"btn_bet_minus", {150, 110}},     {"btn_bet_max", {200, 110}},
    {"btn_lobby", {120, 120}},         {"btn_settings", {120, 120}},      {"btn_leaderboard", {120, 120}},     {"btn_paytable", {120, 120}},
    {"btn_wide", {420, 120}},          {"btn_close", {100, 100}},         {"btn_video", {420, 120}},
    {"switch_on", {180, 80}},          {"switch_off", {180, 80}},         {"panel_popup", {900, 900}},
    {"icon_speaker", {64, 64}},
    {"timer_panel", {420, 110}},       {"streak_bar_bg", {600, 30}},      {"streak_bar_fill", {600, 30}},
    {"level_bar_bg", {460, 50}},       {"level_bar_fill", {460, 50}},     {"level_icon", {90, 90}},
    {"hint_plate", {900, 120}},
    {"coin", {100, 100}},              {"coin_burst", {600, 600}},        {"bigwin_banner", {900, 420}},
    {"bigwin_light", {70, 70}},        {"awesomewin_banner", {900, 420}}, {"awesomewin_bulb", {900, 420}},
    {"splash_bg", {1080, 1920}},       {"splash_logo", {860, 360}},       {"loading_bar_bg", {760, 56}},
    {"loading_bar_fill", {760, 56}},   {"wheel_face", {820, 820}},        {"wheel_pointer", {120, 150}},
    {"wheel_spin_light", {1000, 1000}}, {"wheel_light_ring", {880, 880}}, {"wheel_inside_light", {380, 380}},
    {"btn_wheel_spin", {240, 240}},    {"ad_banner", {1080, 150}},        {"ad_interstitial", {1080, 1920}},
    {"ad_video", {1080, 1920}},        {"rate_stars", {600, 120}},
    {"btn_multibox", {150, 120}},      {"multibox_closed", {420, 420}},   {"multibox_open", {420, 420}},
    {"plinko_bg", {1080, 1920}},       {"plinko_board", {1000, 1240}},    {"plinko_peg", {28, 28}},
    {"plinko_ball", {48, 48}},         {"plinko_divider", {10, 110}},     {"plinko_pocket_high", {90, 90}},
    {"plinko_pocket_mid", {90, 90}},   {"plinko_pocket_low", {90, 90}},   {"plinko_drop", {90, 70}},
    {"plinko_result", {760, 620}},
    {"lobby_bg", {1080, 1920}},        {"lobby_loading", {1080, 1920}},   {"lobby_credit_panel", {480, 100}},
    {"lobby_lock", {400, 500}},        {"lobby_arrow_next", {110, 160}},  {"lobby_arrow_prev", {110, 160}},
    {"lobby_light", {70, 70}},         {"lobby_light_strip", {2316, 48}}, {"bonus_ready", {900, 220}},
    {"bonus_waiting", {900, 220}},
    {"missing_art", {260, 190}},
};

// A picture that fails to load ends the whole test, since the surface is dereferenced right after.
// Wrong sizes only record a failure, so one run can report several of them.
TEST(ArtAssets, EveryPictureIsThereAtItsLayoutSizeAndDrawsSomething) {
    for (const auto& [name, size] : kArt) {
        SCOPED_TRACE(name);
        const Surface s = load(kArtDir / (name + ".svg"));
        ASSERT_TRUE(s) << SDL_GetError();
        EXPECT_EQ(s->w, size.w);
        EXPECT_EQ(s->h, size.h);
        // Catches a picture that loads but comes out blank or nearly so. A symbol of 260 x 190 has
        // 49400 pixels, so more than 988 of them must have an alpha above 16.
        EXPECT_GT(visibleShare(*s), 0.02);
    }
}

// The reverse of the size test: a new SVG in the folder needs a row in kArt, or this fails.
// Subfolders are not entered.
TEST(ArtAssets, NoStrayPicturesInTheFolder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(kArtDir)) {
        if (entry.path().extension() != ".svg") continue;
        EXPECT_TRUE(kArt.count(entry.path().stem().string())) << entry.path() << " is not a known picture";
    }
}

/// What a scene shows that the art folder lacks: sprites of its objects, and the strip and
/// highlight pictures its reels are built with (those show a placeholder instead).
std::set<std::string> missingArtOf(const std::string& scene) {
    // Each call builds its own session, so objects of one scene cannot show up in the result of
    // another.
    SessionOptions options;
    options.inMemory = true;
    options.virtualClock = true;
    Session session(std::move(options));
    World& world = session.world();
    world.loadSceneNow(scene);
    std::set<std::string> missing;
    world.forEachObject([&](GameObject& o) {
        // An image with an empty sprite name refers to no picture and is passed over. Only the
        // file's presence is checked here, not whether it draws.
        if (const Image* image = o.image(); image && !image->sprite.empty() && !fs::exists(artworkFile(image->sprite)))
            missing.insert(image->sprite);
        // Reel pictures are not found through an object's own image, so the strips are asked for
        // their list. The set keeps a name once even if several objects lack the same picture.
        if (const auto* strips = o.component<ReelStrips>())
            for (const auto& sprite : strips->missingArt()) missing.insert(sprite);
    });
    return missing;
}

// Takes the scene names from the folder, so a new machine scene is covered without a change here.
TEST(ArtAssets, EveryMachineSceneFindsItsPictures) {
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(BV_ASSET_DIR) / "scenes")) {
        const std::string scene = entry.path().stem().string();
        // Searching backwards from position 0 can match only at the very start, so "machine16" is
        // kept and a name with "machine" further in is skipped.
        if (scene.rfind("machine", 0) != 0) continue;
        SCOPED_TRACE(scene);
        // Gathers the names first so that a single failure lists everything the scene lacks, in
        // sorted order.
        std::ostringstream list;
        for (const auto& sprite : missingArtOf(scene)) list << " " << sprite;
        EXPECT_EQ(list.str(), "") << "missing in assets/art:" << list.str();
    }
}

// The probe points are fixed pixels of a 1040 x 720 picture, so a frame of another size needs new
// points in the helper.
TEST(ArtAssets, MachineFrameLeavesTheReelWindowsClear) {
    const Surface s = load(kArtDir / "machine_frame.svg");
    ASSERT_TRUE(s) << SDL_GetError();
    expectReelWindowsClear(*s);
}

// Twelve segments of 30 degrees, the first centred 12 degrees clockwise from the top, so it spans
// -3 to 27 degrees. Turning the drawing or changing the number of segments means changing these
// angles as well.
TEST(ArtAssets, WheelSegmentsSitWhereTheDrawTableExpectsThem) {
    const Surface s = load(kArtDir / "wheel_face.svg");
    ASSERT_TRUE(s) << SDL_GetError();
    // Turns a radius and a clockwise angle into a pixel around (410, 410), the middle of the 820 x
    // 820 face. The cosine is subtracted because y grows downwards: at radius 200, 0 degrees gives
    // (410, 210) and 90 degrees gives (610, 410).
    auto polar = [&](double radius, double degreesClockwiseFromTop) {
        const double t = degreesClockwiseFromTop * std::numbers::pi / 180.0;
        return at(*s, static_cast<int>(std::lround(410 + radius * std::sin(t))),
                  static_cast<int>(std::lround(410 - radius * std::cos(t))));
    };
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        // Segment 3, for example, has its centre at 102 degrees and its borders at 87 and 117.
        const double centre = 12.0 + 30.0 * i;
        // Both flanks of segment i carry its colour: warm (red) for even, cool (blue) for odd.
        for (double side : {-10.0, 10.0}) {
            // The flanks lie 10 degrees off the centre, which leaves 5 degrees to the border. For
            // segment 0 they are at 2 and 22 degrees, and a larger shift of the drawing would put
            // one of them in a neighbour of the other colour.
            const Pixel p = polar(200, centre + side);
            // The margin of 60 between red and blue keeps a grey or white pixel, whose channels
            // are about equal, from passing as either colour.
            if (i % 2 == 0)
                EXPECT_GT(p.r, p.b + 60) << "at " << centre + side;
            else
                EXPECT_GT(p.b, p.r + 60) << "at " << centre + side;
        }
        // A gold divider marks the border half a segment away.
        const Pixel edge = polar(300, centre + 15.0);
        // High red and green with limited blue: white fails on blue, and a pure red or blue fails
        // on green. The last probe is at 342 + 15 = 357 degrees, the border where segment 0
        // begins, so the loop covers all twelve dividers.
        EXPECT_GT(edge.r, 200);
        EXPECT_GT(edge.g, 150);
        EXPECT_LT(edge.b, 160);
    }
}

}  // namespace
}  // namespace bv
