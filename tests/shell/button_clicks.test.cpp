// Which buttons of the shipped scenes click: every bet, menu, lobby and popup button does;
// the spin button (it has the spin sound), the plinko drop buttons (the pegs sound) and
// the shades under popups do not.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "session/game_components.h"
#include "session/session.h"
#include "runtime/memory_settings_store.h"
#include "runtime/scene_loader.h"
#include "runtime/virtual_wall_clock.h"
#include "runtime/world.h"

namespace bv::test {
namespace {

// A world running one shipped scene. The store, clock and audio device are declared before the
// world because it is constructed from them; members are destroyed in reverse, so the world goes
// first.
struct Scene {
    MemorySettingsStore store;
    VirtualWallClock clock;
    RecordingAudioDevice audio;
    ComponentFactories components;
    World world{store, clock, audio};

    Scene(const std::string& scene, const std::vector<std::string>& templates) {
        world.log().capture(false);
        registerGameComponents(components);
        // The components are registered before any scene is loaded, since the scene files refer to
        // them by type.
        registerSceneFiles(world, components, assetDirectory());
        world.loadSceneNow(scene);
        world.step(0);
        // Popups are not part of the loaded scene, so the ones wanted are created here under its
        // first root object. This needs the scene to be in place already.
        for (const std::string& t : templates) world.instantiate(t, *world.roots().front());
    }
    /// Names of the buttons that click, and of those that do not.
    std::pair<std::set<std::string>, std::set<std::string>> buttons() const {
        // Sorted by name only: when several buttons share a name but differ in their setting, that
        // name lands in both sets.
        std::set<std::string> clicking, silent;
        world.forEachObject([&](GameObject& o) {
            if (const Button* b = o.button()) (b->clicks ? clicking : silent).insert(o.name());
        });
        return {clicking, silent};
    }
};

TEST(ButtonClicks, ShippedScenesClickWhereAPlayerExpectsIt) {
    struct Case {
        const char* scene;
        std::vector<std::string> templates;  // opened over it
        std::vector<std::string> click;
        std::vector<std::string> silent;
    };
    // The lists are samples, not complete inventories, and a button that appears in neither list
    // is not checked. The popup templates are opened over machine2 and the menu also over the
    // lobby, so their buttons are covered there.
    const Case cases[] = {
        {"machine2",
         {"menu", "levelUpPop", "multiGame"},
         {"betMinusBtn", "betOneBtn", "betMaxBtn", "spinStopButton", "openLobby", "showLeaderBoard", "openMenu",
          "soundOn", "soundOff", "toggleSound", "toggleNotification", "openLeaderBoard", "removeMenu", "thanksBtn",
          "watchVideoForMaxBet", "watchBtn", "multi", "freeSpin", "thankBtn", "closeOneTimeVideoPop", "rateGame",
          "exitGame", "closeRatePage", "removeSpinPop", "betMinus", "betOne", "collectWinning", "openPaytable",
          "paytablePrevious", "paytableNext", "closePaytable"},
         {"spinBtn", "spinWheelBtn", "setBall1", "menuShade", "levelUpShade"}},
        {"machine3", {}, {"betMaxBtn", "openMenu", "openMultiBox", "openBox", "laterMultiBox", "closeMiniGame"}, {"spinBtn"}},
        {"machine16", {}, {"betOneBtn", "collectBonusCoin"}, {"spinBtn"}},
        {"lobby", {"menu"}, {"machine1", "machine2", "machine16", "previousBtn", "nextBtn", "leaderboardBtn", "openMenu",
                             "removeMenu"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // A new world for each case keeps a button of one scene from satisfying the expectations
        // of another.
        Scene s(c.scene, c.templates);
        const auto [clicking, silent] = s.buttons();
        // A listed button that is missing or renamed fails as well, because its name is then in
        // neither set. The failure message reads the same in that case, so check that the button
        // exists before looking at its setting.
        for (const std::string& name : c.click) EXPECT_TRUE(clicking.contains(name)) << name << " should click";
        for (const std::string& name : c.silent) EXPECT_TRUE(silent.contains(name)) << name << " should not click";
    }
}

}  // namespace
}  // namespace bv::test
