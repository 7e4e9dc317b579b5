/*
 * Runs the lobby screen: configure() reads the scene's fields and lays the machine buttons out,
 * start() fills in the figures and the first page's buttons, and presses arrive through
 * operation(). Paging shares two values, pageId and pagePos: a page button changes pageId, the
 * strip slides to that entry of pagePos, and managePageBtn() settles which page buttons show.
 * Opening a scene goes through the world's delayed load, with an ad call and the loading page
 * first for machine scenes.
 */
#include "shell/lobby.h"

#include "player/balance.h"
#include "player/number_format.h"
#include "player/player_keys.h"
#include "runtime/object_edits.h"
#include "runtime/object_search.h"
#include "runtime/scene_fields.h"
#include "runtime/world.h"
#include "services/ad_manager.h"
#include "services/leaderboard_manager.h"
#include "shell/menu.h"
#include "shell/scene_flow.h"

namespace bv {

void Lobby::configure(const SceneFields& fields) {
    ratePage = fields.object("ratePage");
    menu = fields.text("menu", menu);
    creditText = fields.object("creditText");
    levelText = fields.object("levelText");
    // The ad manager is optional, so each later use tests the reference before calling it.
    if (fields.has("adManager")) adManager = fields.component<bv::AdManager>("adManager");
    loadingPage = fields.object("loadingPage");
    nextBtn = fields.object("nextBtn");
    previousBtn = fields.object("previousBtn");
    lobbyIcon = fields.object("lobbyIcon");
    leaderboardBtn = fields.object("leaderboardBtn");
    const auto floats = [&](const char* key) {
        const auto values = fields.numbers(key);
        return std::vector<float>(values.begin(), values.end());
    };
    layout.stops = floats("pagePos");
    layout.step = static_cast<float>(fields.number("pageStep", layout.step));
    layout.columns = floats("tileColumns");
    layout.rows = floats("tileRows");
    // Comes last because it needs the strip and the layout figures read above. An empty list of
    // stops, columns or rows throws std::invalid_argument here, even when the strip has no
    // buttons.
    layOutButtons();
}

// Button places follow the order of the strip's children, so reordering them in the scene moves
// machines between pages. With 3 columns and 2 rows, the seventh child (index 6) opens page 1 and
// pagePos gets two entries.
void Lobby::layOutButtons() {
    int buttons = 0;
    if (GameObject* strip = lobbyIcon.get()) {
        for (const auto& button : strip->children()) {
            const Vec2 place = layout.buttonPlace(buttons++);
            button->transform().localPosition.x = place.x;
            button->transform().localPosition.y = place.y;
        }
    }
    // After the loop `buttons` is the full count; without a strip it stays 0, which still yields
    // one page.
    pagePos = layout.stripStops(layout.pageCount(buttons));
}

void Lobby::start() {
    setText(creditText, formatN0(StoredBalance::of(world()).value()));
    setText(levelText, std::to_string(world().store().getInt(keys::kLevelNumber)));
    auto* ads = adManager.get();
    if (ads) ads->loadInter();
    setShown(loadingPage, false);
    if (ads) ads->destroyBanner();
    setShown(previousBtn, false);
    // The lobby starts on page 0, so there is nothing to go back to, and next shows only when a
    // second page exists.
    setShown(nextBtn, pagePos.size() > 1);
}

void Lobby::update() {
    // The lobby's rule, unlike a machine's: its rate page answers the back key over every
    // layer, the settings menu included (which closes on the same key).
    if (world().input().backKeyDown()) openRatePage();
}

// Only openScene uses the string argument; the others ignore it. An unknown name gives an empty
// Operation. The callbacks hold a plain `this`, so they are usable only while the lobby exists.
Component::Operation Lobby::operation(std::string_view name) {
    if (name == "openScene") return [this](const std::string& scene) { openScene(scene); };
    if (name == "openNextPage") return [this](const std::string&) { openNextPage(); };
    if (name == "openPreviousPage") return [this](const std::string&) { openPreviousPage(); };
    if (name == "openMenu") return [this](const std::string&) { openMenu(); };
    if (name == "openRatePage") return [this](const std::string&) { openRatePage(); };
    return {};
}

void Lobby::openScene(const std::string& sceneName) {
    if (!world().hasScene(sceneName)) {
        world().log().warning("no scene named \"" + sceneName + "\"; staying in \"" + world().sceneName() + "\"");
        return;
    }
    // Scenes that are not machines skip the ad and the loading page but wait out the same delay.
    if (isMachineScene(sceneName)) {
        if (auto* ads = adManager.get()) ads->showInter();
        setShown(loadingPage, true);
    }
    // The world keeps the wait rather than this scene: a second press within the second
    // still loads after the first press's scene has replaced the lobby.
    world().loadSceneAfter(sceneName, kOpenDelay);
}

void Lobby::openNextPage() {
    // The size is cast before subtracting, so an empty pagePos gives -1 and returns here instead
    // of wrapping round.
    if (pageId >= static_cast<int>(pagePos.size()) - 1) return;
    ++pageId;
    slideToPage();
    // These two settings are right for the last page; managePageBtn() then brings next back on a
    // middle one. With three pages, going from 0 to 1 hides next here and shows it again below.
    setShown(nextBtn, false);
    setShown(previousBtn, true);
    managePageBtn();
}

void Lobby::openPreviousPage() {
    if (pageId <= 0) return;
    --pageId;
    // pageId must already be changed, as the slide takes its target from it.
    slideToPage();
    setShown(nextBtn, true);
    setShown(previousBtn, false);
    managePageBtn();
}

void Lobby::slideToPage() {
    GameObject* strip = lobbyIcon.get();
    if (!strip) return;
    // A press during a slide starts the next slide from where the strip is.
    world().tweens().killTargetTransform(strip->handle());
    world().tweens().to(*strip, TweenProperty::LocalX, pagePos[static_cast<std::size_t>(pageId)], kPageSlide);
}

// At either end this only hides one button and relies on the caller having shown the other, so it
// is not enough on its own to set both from an unknown state.
void Lobby::managePageBtn() {
    const int last = static_cast<int>(pagePos.size()) - 1;
    if (pageId > 0 && pageId < last) {
        setShown(nextBtn, true);
        setShown(previousBtn, true);
    } else if (pageId == last) {
        setShown(nextBtn, false);
    } else if (pageId == 0) {
        setShown(previousBtn, false);
    }
}

void Lobby::openMenu() {
    if (!world().hasTemplate(menu)) return;
    GameObject& page = world().instantiate(menu, gameObject());
    menuPage = &page;
    auto* m = findComponentBelow<bv::Menu>(page);
    if (!m) return;
    // Handed over after the menu is created, replacing whatever its own configure() set. The
    // menu's machine sound faces are left alone, since the lobby has none to offer.
    m->leaderboardManager = CompRef<bv::LeaderboardManager>::onObject(gameObject().child("leaderboardManager"));
}

void Lobby::openRatePage() {
    if (auto* page = ratePage.get()) page->setActive(true);
}

}  // namespace bv
