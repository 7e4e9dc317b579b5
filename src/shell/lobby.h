#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "runtime/component.h"
#include "runtime/refs.h"
#include "shell/lobby_pages.h"

namespace bv {

class AdManager;

/// The lobby: the balance, a strip of machine buttons on pages with next and previous
/// buttons, the settings menu and, on the back key, the rate page. The scene puts one button
/// per machine in the strip (lobbyIcon); the lobby lays them out in pages (LobbyPages) and
/// has as many pages as they fill. A machine button opens its machine one second after the
/// press, with an interstitial and the loading page on the way. The lobby never shows a banner.
class Lobby : public Component {
public:
    /// Seconds between a machine button's press and its scene loading.
    static constexpr double kOpenDelay = 1.0;
    /// Seconds the strip takes to slide to another page.
    static constexpr double kPageSlide = 0.5;

    void configure(const SceneFields& fields) override;
    void start() override;
    /// The back key shows the rate page (an open settings menu closes on the same key).
    void update() override;
    Operation operation(std::string_view name) override;

    /// A machine button's handler. A name containing "machine" shows an interstitial (or
    /// starts loading one) and the loading page; any scene loads one second later. Pressed
    /// again within that second, both loads happen and the later one stays. A scene this
    /// build does not hold is logged and the lobby stays as it is.
    void openScene(const std::string& sceneName);
    void openNextPage();
    void openPreviousPage();
    void openMenu();
    void openRatePage();

    ObjectRef ratePage;
    /// The settings menu while it is open.
    ObjectRef menuPage;
    /// Name of the settings menu's template.
    std::string menu = "menu";
    ObjectRef creditText;
    /// The player's level, shown beside the balance so the locks can be read against it.
    ObjectRef levelText;
    CompRef<bv::AdManager> adManager;
    ObjectRef loadingPage;
    ObjectRef nextBtn, previousBtn;
    /// The strip holding every page of machine buttons: each of its children is one.
    ObjectRef lobbyIcon;
    ObjectRef leaderboardBtn;
    /// The page shown, from 0.
    int pageId = 0;
    /// scene (pagePos, pageStep, tileColumns, tileRows): how the buttons are laid out.
    LobbyPages layout;
    /// The strip's horizontal position for each page, one per page the buttons fill.
    std::vector<float> pagePos;

private:
    void layOutButtons();
    void slideToPage();
    void managePageBtn();
};

}  // namespace bv
