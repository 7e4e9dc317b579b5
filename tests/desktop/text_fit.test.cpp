// Texts as the window draws them in their rectangles, in the game's font at the smallest
// window (WindowShape's minimum): on every screen, a text wider than its rectangle is drawn
// shrunk, and no shrunk text comes out below the smallest legible size (29 layout units), nor
// does a wrapped one run out of its rectangle's height. The balance is 999,999,999,999, the
// longest that the machine's credit box (280 units for 50-unit digits) shows at the legible
// size: a longer one is shrunk further.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "desktop/text_cache.h"
#include "desktop/text_fit.h"
#include "desktop/window_placement.h"
#include "presentation/every_screen.h"

namespace bv::test {
namespace {

constexpr float kSmallestUnits = 29;
// Lines wrapped into a rectangle may reach past it by a part of a line: the font's line gap
// below the last line, the accents above the first.
constexpr float kHeightSlack = 0.25f;

class TextFit : public EveryScreenTest {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
        texts_.emplace(renderer_, FontFiles{});
    }
    void TearDown() override {
        texts_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    /// The texts of the world drawn too small or past their rectangle, hidden ones too, as
    /// "where name: text (what)".
    std::vector<std::string> faults(const std::string& where) {
        const float unitPixels = std::min(static_cast<float>(WindowShape{}.minW) / 1080,
                                          static_cast<float>(WindowShape{}.minH) / 1920);
        std::vector<std::string> out;
        world.forEachObject([&](GameObject& o) {
            const Text* t = o.text();
            const Vec2 box = o.transform().size;
            if (!t || t->text.empty() || !(box.x > 0) || !(t->fontSize > 0)) return;
            const float scale = canvasScale(o);
            const TextRaster raster = textRaster(t->fontSize, unitPixels * scale, box.x);
            const int align = t->align == TextAlign::Left ? -1 : t->align == TextAlign::Right ? 1 : 0;
            const TextCache::Rendered* r = texts_->get(t->text, raster.pixelSize, t->bold, raster.wrap, align);
            if (!r) {
                out.push_back(where + " " + o.name() + ": \"" + t->text + "\" (not drawn)");
                return;
            }
            const float fit = shrinkToFit(raster, *r);
            const float units = t->fontSize * scale * fit;
            const float height = static_cast<float>(r->height) / raster.rasterUnitPixels * fit;
            const std::string said = where + " " + o.name() + ": \"" + t->text + "\" (";
            if (fit < 1 && units + 1e-3f < kSmallestUnits)
                out.push_back(said + "shrunk to " + std::to_string(units) + " units)");
            const bool wrapped = t->text.find(' ') != std::string::npos && r->height > 0 &&
                                 static_cast<float>(r->height) > 1.6f * static_cast<float>(raster.pixelSize) * 1.17f;
            if (wrapped && box.y > 0 && height > box.y + kHeightSlack * t->fontSize * fit)
                out.push_back(said + "lines " + std::to_string(height) + " units tall in a box of " +
                              std::to_string(box.y) + ")");
        });
        return out;
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::optional<TextCache> texts_;
};

TEST_F(TextFit, NoTextIsShrunkBelowTheLegibleSizeOrWrapsOutOfItsBox) {
    const auto found = foundOnEveryScreen([&](const std::string& where) { return faults(where); });
    EXPECT_TRUE(found.empty()) << asLines(found);
}

}  // namespace
}  // namespace bv::test
