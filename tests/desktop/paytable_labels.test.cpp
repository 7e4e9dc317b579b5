// The paytable page's words as the window draws them: on every page of every machine each
// label of the rows fits its box on one line in the game's font, so no "M =" breaks into
// an "M" over an "=" and no pay is shrunk to fit.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>
#include <string>

#include "app/session.h"
#include "desktop/text_cache.h"
#include "machines/paytable_page.h"
#include "runtime/game_object.h"
#include "runtime/world.h"

namespace bv {
namespace {

void eachText(const GameObject& o, const std::function<void(const GameObject&, const Text&)>& visit) {
    if (const Text* t = o.text()) visit(o, *t);
    for (const auto& child : o.children()) eachText(*child, visit);
}

TEST(PaytableLabels, EveryLabelOfEveryPageFitsOnOneLine) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        TextCache texts(renderer, FontFiles{});
        for (int n = 1; n <= 16; ++n) {
            const std::string machine = "machine" + std::to_string(n);
            SessionOptions options;
            options.inMemory = true;
            options.virtualClock = true;
            Session session(std::move(options));
            World& world = session.world();
            world.loadSceneNow(machine);
            world.step(0);
            GameObject* pageObject = world.find("paytablePage");
            ASSERT_NE(pageObject, nullptr) << machine;
            auto* page = pageObject->component<PaytablePage>();
            ASSERT_NE(page, nullptr) << machine;
            page->open();
            world.step(1.0 / 60);
            ASSERT_TRUE(page->isOpen()) << machine;
            for (int p = 0; p < page->pageCount(); ++p) {
                GameObject* rows = page->rows.get();
                ASSERT_NE(rows, nullptr);
                eachText(*rows, [&](const GameObject& o, const Text& t) {
                    if (t.text.empty() || !(o.transform().size.x > 0)) return;
                    // At one pixel a layout unit, as on a 1080-wide screen.
                    const int pixelSize = TextCache::quantize(t.fontSize);
                    const TextCache::Rendered* r = texts.get(t.text, pixelSize, t.bold, 0, 0);
                    ASSERT_NE(r, nullptr) << t.text;
                    const float width = static_cast<float>(r->width) * t.fontSize / static_cast<float>(pixelSize);
                    EXPECT_LE(width, o.transform().size.x)
                        << machine << " page " << p + 1 << ": \"" << t.text << "\" is wider than its box";
                });
                page->nextPage();
                world.step(1.0 / 60);
            }
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace bv
