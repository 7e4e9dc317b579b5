// The lobby's pages: where each machine button goes and how many pages the buttons fill.
#include "shell/lobby_pages.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "progression/game_scene.h"
#include "shell/lobby.h"

namespace bv::test {
namespace {

/// The shipped lobby's figures (assets/scenes/lobby.json).
LobbyPages shippedFigures() { return LobbyPages{{0, -1026, -2030, -3104}, 1080, {-230, 230}, {255, -265}}; }

TEST(LobbyPages, PlacesEachButtonOnItsPageRowByRow) {
    const LobbyPages pages = shippedFigures();
    struct Case {
        int index;
        Vec2 place;
    };
    // The sixteen places the lobby had when its pages were laid out by hand, then a
    // seventeenth machine: the first slot of a fifth page, one step past the fourth.
    for (const Case& c : {Case{0, {-230, 255}}, Case{1, {230, 255}}, Case{2, {-230, -265}}, Case{3, {230, -265}},
                          Case{4, {796, 255}}, Case{5, {1256, 255}}, Case{6, {796, -265}}, Case{7, {1256, -265}},
                          Case{8, {1800, 255}}, Case{9, {2260, 255}}, Case{10, {1800, -265}}, Case{11, {2260, -265}},
                          Case{12, {2874, 255}}, Case{13, {3334, 255}}, Case{14, {2874, -265}}, Case{15, {3334, -265}},
                          Case{16, {3954, 255}}, Case{21, {5494, 255}}}) {
        const Vec2 place = pages.buttonPlace(c.index);
        EXPECT_EQ(place.x, c.place.x) << "button " << c.index;
        EXPECT_EQ(place.y, c.place.y) << "button " << c.index;
    }
}

TEST(LobbyPages, HasAsManyPagesAsTheButtonsFill) {
    const LobbyPages pages = shippedFigures();
    struct Case {
        int buttons;
        std::vector<float> stops;
    };
    for (const Case& c : {Case{0, {0}}, Case{1, {0}}, Case{4, {0}}, Case{5, {0, -1026}}, Case{16, {0, -1026, -2030, -3104}},
                          Case{17, {0, -1026, -2030, -3104, -4184}}, Case{24, {0, -1026, -2030, -3104, -4184, -5264}}}) {
        EXPECT_EQ(pages.stripStops(pages.pageCount(c.buttons)), c.stops) << c.buttons << " buttons";
    }
}

TEST(LobbyPages, FiguresWithoutASlotOrAPageAreRefused) {
    for (LobbyPages p : {LobbyPages{{0}, 1080, {}, {255}}, LobbyPages{{0}, 1080, {-230}, {}}, LobbyPages{{}, 1080, {-230}, {255}}})
        EXPECT_THROW((void)p.pageCount(3), std::invalid_argument);
}

/// A lobby with a few machine buttons.
class FewButtonsLobby : public GameSceneTest {
protected:
    void withButtons(int count) {
        Json buttons = Json::array();
        for (int n = 1; n <= count; ++n) buttons.push_back({{"name", "m" + std::to_string(n)}, {"button", Json::object()}});
        build(Json::array(
            {{{"name", "lobbyIcon"}, {"children", buttons}},
             {{"name", "nextBtn"}, {"button", Json::object()}},
             {{"name", "previousBtn"}, {"button", Json::object()}},
             {{"name", "lobby"},
              {"components",
               {{{"type", "lobby"},
                 {"fields",
                  {{"lobbyIcon", "lobbyIcon"}, {"nextBtn", "nextBtn"}, {"previousBtn", "previousBtn"},
                   {"pagePos", {0, -1026, -2030, -3104}}, {"tileColumns", {-230, 230}}, {"tileRows", {255, -265}}}}}}}}}));
    }
    Lobby& lobby() { return *object("lobby").component<Lobby>(); }
};

// Five buttons: two pages, the second holding one button, and the next button gone there.
TEST_F(FewButtonsLobby, FiveFillTwoPagesAndTheLobbyStopsAtTheSecond) {
    withButtons(5);
    EXPECT_TRUE(object("nextBtn").activeSelf());
    EXPECT_EQ(lobby().pagePos, (std::vector<float>{0, -1026}));
    EXPECT_FLOAT_EQ(object("m5").transform().localPosition.x, 796);
    EXPECT_FLOAT_EQ(object("m5").transform().localPosition.y, 255);
    lobby().openNextPage();
    EXPECT_FALSE(object("nextBtn").activeSelf());
    lobby().openNextPage();
    EXPECT_EQ(lobby().pageId, 1) << "no page past the last button's";
    run(0.6);
    EXPECT_FLOAT_EQ(object("lobbyIcon").transform().localPosition.x, -1026);
}

TEST_F(FewButtonsLobby, FourFillOnePageWithNoWayOn) {
    withButtons(4);
    EXPECT_EQ(lobby().pagePos, (std::vector<float>{0}));
    EXPECT_FALSE(object("nextBtn").activeSelf());
    EXPECT_FALSE(object("previousBtn").activeSelf());
}

}  // namespace
}  // namespace bv::test
