// Rasterising artwork in bands on many threads gives the picture the rasteriser makes in
// one piece, and only documents that allow it are cut.
#include "desktop/svg_raster.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace bv {
namespace {

// Reads the bytes unchanged. A file that cannot be opened gives an empty string rather than an
// error, which is why the band test checks for emptiness before using the text.
std::string artFile(const std::string& name) {
    std::ifstream in(std::string(BV_ASSET_DIR) + "/art/" + name + ".svg", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Whether a band-made picture shows what the whole one shows. The rasteriser steps each
/// edge down the picture in fixed point and its error grows with the distance from where the
/// edge starts, which a band restarts: edge pixels may differ, by much in a thin sliver.
/// So: nearly all pixels exact, and no row (a misplaced band, a seam) off on average.
::testing::AssertionResult showsTheSame(SDL_Surface* got, SDL_Surface* want) {
    // A null picture on either side is a failure, so two failed rasterisations never count as a
    // match.
    if (!got || !want) return ::testing::AssertionFailure() << "no picture";
    if (got->w != want->w || got->h != want->h)
        return ::testing::AssertionFailure() << got->w << "x" << got->h << " vs " << want->w << "x" << want->h;
    // Multiplying by alpha stops colour hidden under transparent pixels from counting: with alpha
    // 0 any colour gives 0, and 200 at alpha 128 gives 100. Channel 3 is the alpha itself. Rows
    // are found through the pitch, which can be larger than four bytes times the width.
    auto seen = [](SDL_Surface* s, int x, int y, int c) {  // premultiplied, as it is drawn
        const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return c == 3 ? p[3] : p[c] * p[3] / 255;
    };
    // Two measures are kept because neither is enough alone. In a picture 400 rows high, one
    // ruined row is only 0.25% of the pixels and would pass the exact share, but its row mean
    // gives it away.
    long exact = 0;
    double worstRow = 0;
    int worstRowAt = -1;
    for (int y = 0; y < got->h; ++y) {
        long rowOff = 0;
        for (int x = 0; x < got->w; ++x) {
            bool same = true;
            for (int c = 0; c < 4; ++c) {
                const int d = std::abs(seen(got, x, y, c) - seen(want, x, y, c));
                rowOff += d;
                same = same && d == 0;
            }
            exact += same;
        }
        // The mean is per channel, not per pixel: in a row 600 pixels wide the differences are
        // divided by 2400, so a sum of 3600 gives 1.5, the largest mean still accepted.
        const double mean = static_cast<double>(rowOff) / (got->w * 4.0);
        if (mean > worstRow) worstRow = mean, worstRowAt = y;
    }
    const double exactShare = static_cast<double>(exact) / (static_cast<double>(got->w) * got->h);
    if (exactShare >= 0.95 && worstRow <= 1.5) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << exactShare * 100 << "% of the pixels exact; row " << worstRowAt
                                         << " off by " << worstRow << " on average";
}

::testing::AssertionResult identical(SDL_Surface* got, SDL_Surface* want) {
    // Stricter than showsTheSame: raw bytes are compared, so colour under transparent pixels
    // counts too. It goes row by row over the visible width, leaving out padding bytes at the row
    // ends, whose content means nothing.
    if (!got || !want) return ::testing::AssertionFailure() << "no picture";
    if (got->w != want->w || got->h != want->h) return ::testing::AssertionFailure() << "other size";
    for (int y = 0; y < got->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(got->pixels) + y * got->pitch,
                        static_cast<const Uint8*>(want->pixels) + y * want->pitch,
                        static_cast<std::size_t>(got->w) * 4) != 0)
            return ::testing::AssertionFailure() << "row " << y << " differs";
    return ::testing::AssertionSuccess();
}

// The size of 300 by 200 and the box of 150 by 100 have the same proportions, which banding needs.
// The gradient runs down the full height in user space, so a band that restarted it would show.
// Its stop offsets are percentages, yet the document must still count as bandable.
const std::string kShapes =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200" viewBox="0 0 150 100">)svg"
    R"svg(<defs><linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="100">)svg"
    R"svg(<stop offset="0%" stop-color="#ff0000"/><stop offset="100%" stop-color="#0000ff"/></linearGradient></defs>)svg"
    R"svg(<rect x="3.3" y="2.7" width="140" height="94" rx="12" fill="url(#g)"/>)svg"
    R"svg(<circle cx="75" cy="50" r="33.3" fill="#00ff00" fill-opacity="0.5" stroke="#ffffff" stroke-width="2.5"/>)svg"
    R"svg(<path d="M10 90 L140 8 L60 95 Z" fill="#ffff00"/></svg>)svg";

// A width or height of 0 leaves that side to follow from the other: the shapes at width 600 come
// out 400 high. With bands of 7 rows that is 57 bands and one row over, and 333 rows in bands of
// 13 leave 8, so a shorter last band is covered too.
TEST(SvgRaster, BandsMatchTheWholePicture) {
    struct Case {
        const char* what;
        std::string svg;
        int width, height, bandRows;
    };
    const Case cases[] = {
        {"shapes, thin bands", kShapes, 600, 0, 7},
        {"shapes by height, odd scale", kShapes, 0, 333, 13},
        {"machine background", artFile("bg_machine2"), 1088, 0, 0},
        {"splash background, half size", artFile("splash_bg"), 544, 0, 0},
        {"machine frame", artFile("machine_frame"), 0, 896, 0},
        {"spin button, thin bands", artFile("btn_spin"), 304, 0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.svg.empty());
        const auto geometry = readSvgGeometry(c.svg);
        ASSERT_TRUE(geometry);
        // Without this check a document wrongly judged unfit for cutting could be drawn whole and
        // match trivially, and the comparison would say nothing about bands.
        EXPECT_TRUE(geometry->bandable);
        std::vector<SvgRasterJob> jobs(1);
        // The job only points at the SVG text, so the text has to outlive the rasterizeAll call.
        // The result starts out null and is filled in by that call.
        jobs[0] = {&c.svg, *geometry, c.width, c.height, nullptr};
        rasterizeAll(jobs, 4, c.bandRows);
        RasterPtr whole = rasterizeWhole(c.svg, c.width, c.height);
        EXPECT_TRUE(showsTheSame(jobs[0].result.get(), whole.get()));
    }
}

TEST(SvgRaster, ManyPicturesAtOnceEachComeOutWhole) {
    const std::string frame = artFile("machine_frame"), logo = artFile("splash_logo");
    std::vector<SvgRasterJob> jobs;
    // Nine jobs mix three widths with three documents, so a result stored in the wrong job or a
    // band drawn into another picture shows up as a wrong size or wrong pixels.
    for (int w : {100, 433, 1040})
        for (const std::string* svg : {&frame, &logo, &kShapes}) jobs.push_back({svg, *readSvgGeometry(*svg), w, 0, nullptr});
    rasterizeAll(jobs);
    for (auto& job : jobs) {
        SCOPED_TRACE(job.width);
        RasterPtr whole = rasterizeWhole(*job.svg, job.width, 0);
        EXPECT_TRUE(showsTheSame(job.result.get(), whole.get()));
        if (job.width == 100) {
            EXPECT_TRUE(identical(job.result.get(), whole.get()));  // small: made in one piece
        }
    }
}

// Explicit sizes win over the box, which supplies the size only when they are missing: "-5 -5 30
// 10" gives 30 by 10. Banding also needs a box in proportion to the size: 120 by 40 over 60 by 20
// scales by 2 both ways, while 100 by 100 over 50 by 20 does not fit.
TEST(SvgRaster, GeometryIsReadFromTheRootElement) {
    struct Case {
        const char* what;
        std::string root;
        float width, height;
        bool bandable;
    };
    const Case cases[] = {
        {"sizes and box", R"(<svg width="120" height="40px" viewBox="0 0 60 20">)", 120, 40, true},
        {"box only", R"(<svg viewBox="-5 -5 30 10">)", 30, 10, true},
        {"box of other proportions", R"(<svg width="100" height="100" viewBox="0 0 50 20">)", 100, 100, false},
        {"no box", R"(<svg width="100" height="50">)", 100, 50, false},
        {"aspect rule", R"(<svg width="10" height="10" viewBox="0 0 10 10" preserveAspectRatio="none">)", 10, 10,
         false},
        {"single quotes, spaces", "<svg  width = '8' height='4' viewBox='0,0,8,4' >", 8, 4, true},
        {"after a comment naming another", R"(<!-- <svg width="1" height="1"> --><svg width="6" height="3">)", 6, 3,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The declaration before the root and the 1 by 1 rectangle after it are decoys: a reader
        // that took its attributes from the wrong element would report a size of 1.
        const auto g = readSvgGeometry("<?xml version=\"1.0\"?>" + c.root + "<rect width=\"1\" height=\"1\"/></svg>");
        ASSERT_TRUE(g);
        EXPECT_FLOAT_EQ(g->width, c.width);
        EXPECT_FLOAT_EQ(g->height, c.height);
        EXPECT_EQ(g->bandable, c.bandable);
    }
    // Units other than px, percentages, a root with neither size nor box, and a tag that merely
    // starts with "svg" all give no geometry instead of a guess.
    for (const char* unknown : {R"(<svg width="10mm" height="10mm">)", R"(<svg width="50%" height="20">)", "<svg>",
                                "<svgx width=\"1\" height=\"1\">", "no svg here"}) {
        SCOPED_TRACE(unknown);
        EXPECT_FALSE(readSvgGeometry(std::string(unknown) + "</svg>"));
    }
    // The root alone would qualify, but a child's percentage length is resolved against the view
    // box, so the document must not be cut. The geometry itself is still returned.
    const std::string percent = R"(<svg width="10" height="10" viewBox="0 0 10 10"><rect width="50%" height="5"/></svg>)";
    EXPECT_FALSE(readSvgGeometry(percent)->bandable);
}

// The size computed from the geometry has to equal the drawn one to the pixel, including how the
// free side is rounded: the shapes at width 97 would be 64.67 high, and at width 1 only 0.67.
TEST(SvgRaster, SizesAreThoseTheRasteriserMakes) {
    const std::string icon = artFile("level_icon"), logo = artFile("splash_logo");
    for (const std::string* svg : {&icon, &logo, &kShapes}) {
        const SvgGeometry g = *readSvgGeometry(*svg);
        for (int side : {1, 17, 96, 97, 181, 432, 999}) {
            SCOPED_TRACE(side);
            for (auto [w, h] : {std::pair{side, 0}, std::pair{0, side}}) {
                RasterPtr made = rasterizeWhole(*svg, w, h);
                ASSERT_TRUE(made);
                const RasterSize size = rasterSizeFor(g, w, h);
                EXPECT_EQ(size.width, made->w);
                EXPECT_EQ(size.height, made->h);
            }
        }
    }
}

}  // namespace
}  // namespace bv
