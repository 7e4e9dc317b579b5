// The plinko panel as the window draws it: the board's frame keeps clear of the boxes and
// words above and below it (the credit box and its label, the hint, the title, the bet row),
// and every word of the panel fits its box on one line in the game's font. The panel scales
// as one piece on every screen shape, so what holds in layout units holds at each of them.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <functional>
#include <string>

#include "session/session.h"
#include "desktop/drawn_text.h"
#include "desktop/text_cache.h"
#include "registry/ui_manager.h"
#include "runtime/game_object.h"
#include "runtime/world.h"

namespace bv {
namespace {

struct Box {
    float left, right, bottom, top;
};

/// The object's rectangle in the space of `root` (the panel places nothing scaled or turned).
Box boxIn(const GameObject& o, const GameObject& root) {
    float x = 0, y = 0;
    for (const GameObject* at = &o; at && at != &root; at = at->parent()) {
        x += at->transform().localPosition.x;
        y += at->transform().localPosition.y;
    }
    const Vec2 size = o.transform().size;
    return {x - size.x / 2, x + size.x / 2, y - size.y / 2, y + size.y / 2};
}

bool overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

void eachText(const GameObject& o, const std::function<void(const GameObject&, const Text&)>& visit) {
    if (const Text* t = o.text()) visit(o, *t);
    for (const auto& child : o.children()) eachText(*child, visit);
}

class PlinkoPanelLayout : public ::testing::Test {
protected:
    PlinkoPanelLayout() : session(options()) {
        World& world = session.world();
        world.loadSceneNow("machine9");
        world.step(0);
        auto* ui = world.find("uiManager")->component<UiManager>();
        panel = &world.instantiate(ui->multiGame, *world.find("machine9"));
        world.step(0);
    }
    static SessionOptions options() {
        SessionOptions o;
        o.inMemory = true;
        o.virtualClock = true;
        return o;
    }
    const GameObject& part(const char* name) const {
        const GameObject* o = panel->findDescendant(name);
        if (!o) throw std::runtime_error(std::string("the panel has no ") + name);
        return *o;
    }
    Session session;
    GameObject* panel = nullptr;
};

TEST_F(PlinkoPanelLayout, TheBoardsFrameCutsNoBoxOrWordAroundIt) {
    const Box frame = boxIn(part("plinkoBoardArt"), *panel);
    for (const char* name : {"plinkoTitle", "plinkoCredit", "creditLabel", "creditText", "plinkoHint", "plinkoBet", "betLabel",
                             "betText", "betMinus", "betOne"})
        EXPECT_FALSE(overlap(boxIn(part(name), *panel), frame)) << name << " lies under the board's frame";
    // Nor do the boxes of the top row run into one another.
    EXPECT_FALSE(overlap(boxIn(part("plinkoCredit"), *panel), boxIn(part("plinkoHint"), *panel)));
    EXPECT_FALSE(overlap(boxIn(part("creditLabel"), *panel), boxIn(part("plinkoTitle"), *panel)));
}

TEST_F(PlinkoPanelLayout, EveryWordFitsItsBoxOnOneLine) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        TextCache texts(renderer, FontFiles{});
        eachText(*panel, [&](const GameObject& o, const Text& t) {
            if (t.text.empty() || !(o.transform().size.x > 0)) return;
            const auto drawn = test::drawnSize(texts, t);
            ASSERT_TRUE(drawn) << t.text;
            EXPECT_LE(drawn->width, o.transform().size.x) << o.name() << ": \"" << t.text << "\" is wider than its box";
        });
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace bv
