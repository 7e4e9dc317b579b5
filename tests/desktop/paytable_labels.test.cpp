// The paytable page's words as the window draws them: on every page of every machine, at the
// first bet and at the top bet of its ladder, each label of the rows fits its box on one line
// in the game's font, so no "M =" breaks into an "M" over an "=", no "200,000 × M × P" into
// two lines over its BIG WIN, and no pay runs under the row's coin or is shrunk to fit.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <functional>
#include <string>

#include "session/session.h"
#include "desktop/drawn_text.h"
#include "desktop/text_cache.h"
#include "machines/machine_controller.h"
#include "presentation/paytable_page.h"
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
        for (int at = 0; at < 32; ++at) {
            const int n = at % 16 + 1;
            const bool topBet = at >= 16;
            const std::string machine = "machine" + std::to_string(n) + (topBet ? " at its top bet" : "");
            SessionOptions options;
            options.inMemory = true;
            options.virtualClock = true;
            Session session(std::move(options));
            World& world = session.world();
            world.store().setString("balanceDouble", "1000000000000");
            world.store().setString("level", "200");
            world.loadSceneNow("machine" + std::to_string(n));
            world.step(0);
            GameObject* pageObject = world.find("paytablePage");
            ASSERT_NE(pageObject, nullptr) << machine;
            auto* page = pageObject->component<PaytablePage>();
            ASSERT_NE(page, nullptr) << machine;
            if (topBet) {
                auto* controller = dynamic_cast<MachineController*>(page->machine.get());
                ASSERT_NE(controller, nullptr) << machine;
                controller->betMax();
                world.step(1.0 / 60);
            }
            page->open();
            world.step(1.0 / 60);
            ASSERT_TRUE(page->isOpen()) << machine;
            for (int p = 0; p < page->pageCount(); ++p) {
                GameObject* rows = page->rows.get();
                ASSERT_NE(rows, nullptr);
                eachText(*rows, [&](const GameObject& o, const Text& t) {
                    if (t.text.empty() || !(o.transform().size.x > 0)) return;
                    const auto drawn = test::drawnSize(texts, t);
                    ASSERT_TRUE(drawn) << t.text;
                    const float width = drawn->width;
                    EXPECT_LE(width, o.transform().size.x)
                        << machine << " page " << p + 1 << ": \"" << t.text << "\" is wider than its box";
                    // Nor does a pay run under a picture beside it (the row's coin).
                    if (o.name().rfind("paytablePay", 0) != 0) return;
                    const float height = drawn->height;
                    const Vec3 place = o.transform().localPosition;
                    for (const auto& other : o.parent()->children()) {
                        if (!other->image()) continue;
                        const Vec3 c = other->transform().localPosition;
                        const Vec2 size = other->transform().size;
                        const bool across = std::abs(c.x - place.x) < (width + size.x) / 2;
                        const bool along = std::abs(c.y - place.y) < (height + size.y) / 2;
                        EXPECT_FALSE(across && along)
                            << machine << " page " << p + 1 << ": \"" << t.text << "\" runs under " << other->image()->sprite;
                    }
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
