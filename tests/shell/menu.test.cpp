// The settings menu as a machine opens it (with the machine's own sound buttons) and as the
// lobby opens it (without): the faces it shows, the two switches, closing, the leaderboard.
#include "shell/menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "presentation/asset_scene.h"
#include "runtime/services/game_services.h"
#include "services/leaderboard_manager.h"

namespace bv::test {
namespace {

/// Records the calls of the leaderboard controller; always signed in.
class FakeGameServices : public GameServices {
public:
    void activate() override {}
    void authenticate() override { calls.push_back("authenticate"); }
    // Signed in from the start, so the leaderboard button can lead straight to the board.
    [[nodiscard]] bool isAuthenticated() const override { return true; }
    void reportScore(std::int64_t, const std::string&) override { calls.push_back("reportScore"); }
    void showLeaderboard(const std::string&) override { calls.push_back("showLeaderboard"); }
    std::vector<GameServicesEvent> takeEvents() override { return {}; }
    std::vector<std::string> calls;
};

class MenuTest : public AssetSceneTest {
protected:
    MenuTest() {
        // The type has to be known before the scene is loaded, since the scene text names it.
        // soundOff starts inactive, the state of a machine whose sound is on.
        components.add<LeaderboardManager>("leaderboardManager");
        loadScene(R"({"objects": [{"name": "machine2", "size": [1080, 1920], "children": [
            {"name": "soundOn", "size": [100, 100], "button": {}},
            {"name": "soundOff", "active": false, "size": [100, 100], "button": {}},
            {"name": "leaderboardManager", "components": [{"type": "leaderboardManager"}]}]}]})");
        frames(1);
        machine = world.find("machine2");
    }

    /// Open the menu the way a machine does; `withMachineButtons` false is the lobby's way.
    Menu& open(bool withMachineButtons) {
        GameObject& page = world.instantiate("menu", *machine);
        // The reference reads as empty once the page is destroyed, which is how the tests see that
        // the menu closed.
        menuPage = ObjectRef(&page);
        auto* m = page.component<Menu>();
        // Left out, both references stay empty, as they are in the lobby's menu. The leaderboard
        // controller is set in either case.
        if (withMachineButtons) {
            m->machineSoundOn = ObjectRef(machine->child("soundOn"));
            m->machineSoundOff = ObjectRef(machine->child("soundOff"));
        }
        m->leaderboardManager =
            CompRef<LeaderboardManager>::onObject(ObjectRef(machine->child("leaderboardManager")));
        return *m;
    }
    // Searches below the menu page, because the machine has its own children called soundOn and
    // soundOff.
    bool shown(const char* name) const { return menuPage->findDescendant(name)->activeSelf(); }
    GameObject& button(const char* name) const { return *menuPage->findDescendant(name); }
    // The fallback text tells a key that was never stored from one that holds a value.
    std::string stored(const char* key) const { return store.getString(key, "<absent>"); }

    GameObject* machine = nullptr;
    ObjectRef menuPage;
};

TEST_F(MenuTest, ShowsTheFacesOfTheStoredSwitches) {
    struct Case {
        const char* sound;
        const char* notification;
        bool soundOn, notificationOn;
    };
    // Just the exact text "on" lights the on face; "noStatus" and "yes" count as off.
    for (const Case& c : {Case{"on", "on", true, true}, Case{"off", "off", false, false}, Case{"on", "off", true, false},
                          Case{"noStatus", "yes", false, false}}) {
        SCOPED_TRACE(std::string(c.sound) + "/" + c.notification);
        store.setString("soundStatus", c.sound);
        store.setString("notificationStatus", c.notification);
        open(true);
        // Checked with no frame run after opening: the right faces must be up at once.
        EXPECT_EQ(shown("soundOn"), c.soundOn);
        EXPECT_EQ(shown("soundOff"), !c.soundOn);
        EXPECT_EQ(shown("notificationOn"), c.notificationOn);
        EXPECT_EQ(shown("notificationOff"), !c.notificationOn);
        world.destroy(*menuPage.get());
        frames(1);
    }
}

TEST_F(MenuTest, SoundSwitchFlipsTheStoreTheVolumeAndBothSetsOfFaces) {
    struct Case {
        const char* before;  // nullptr: never stored
        bool withMachineButtons;
        const char* after;
    };
    // The switch turns off from "on" and turns on from everything else here, a missing or unknown
    // value included. The absent case must stay first, as each press stores a value and nothing
    // removes it.
    const Case cases[] = {
        {nullptr, true, "on"},  // first, while the store is fresh
        {"on", true, "off"}, {"off", true, "on"}, {"junk", true, "on"},
        {"on", false, "off"}, {"off", false, "on"},  // the lobby's menu has no machine buttons
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before ? c.before : "<absent>") + (c.withMachineButtons ? " machine" : " lobby"));
        if (c.before) store.setString("soundStatus", c.before);
        // Puts the machine's buttons back to a known state, whatever the last case left. In the
        // lobby case "on" to "off", soundOn must still be active afterwards although the sound is
        // now off, which proves the menu did not touch it.
        machine->child("soundOn")->setActive(true);
        machine->child("soundOff")->setActive(false);
        open(c.withMachineButtons);
        tap(button("toggleSound"));
        const bool on = std::string(c.after) == "on";
        EXPECT_EQ(stored("soundStatus"), c.after);
        EXPECT_EQ(world.masterVolume(), on ? 1.0f : 0.0f);
        EXPECT_EQ(audio.master, on ? 1.0f : 0.0f);
        EXPECT_EQ(shown("soundOn"), on);
        EXPECT_EQ(shown("soundOff"), !on);
        // The opener's buttons follow only when the menu was given them.
        EXPECT_EQ(machine->child("soundOn")->activeSelf(), c.withMachineButtons ? on : true);
        EXPECT_EQ(machine->child("soundOff")->activeSelf(), c.withMachineButtons ? !on : false);
        world.destroy(*menuPage.get());
        frames(1);
    }
}

TEST_F(MenuTest, SoundSwitchWorksBothWaysInTheLobby) {
    store.setString("soundStatus", "on");
    // One menu takes both presses, unlike the table above, which opens a new one for each case;
    // the second press must act on what the first stored.
    open(false);
    tap(button("toggleSound"));
    EXPECT_EQ(stored("soundStatus"), "off");
    EXPECT_EQ(world.masterVolume(), 0.0f);
    tap(button("toggleSound"));
    EXPECT_EQ(stored("soundStatus"), "on");
    EXPECT_EQ(world.masterVolume(), 1.0f);
    EXPECT_TRUE(shown("soundOn"));
}

TEST_F(MenuTest, NotificationSwitchTurnsOnOnlyFromAnExplicitOff) {
    struct Case {
        const char* before;
        const char* after;
    };
    // The reverse of the sound switch: a missing or unknown value counts as on, so the press
    // stores "off". A stored text such as "junk" already shows the off face, so there the press
    // changes the store but not the faces.
    for (const Case& c : {Case{nullptr, "off"}, Case{"off", "on"}, Case{"on", "off"}, Case{"junk", "off"}}) {
        SCOPED_TRACE(c.before ? c.before : "<absent>");
        if (c.before) store.setString("notificationStatus", c.before);
        open(true);
        tap(button("toggleNotification"));
        const bool on = std::string(c.after) == "on";
        EXPECT_EQ(stored("notificationStatus"), c.after);
        EXPECT_EQ(shown("notificationOn"), on);
        EXPECT_EQ(shown("notificationOff"), !on);
        world.destroy(*menuPage.get());
        frames(1);
    }
}

TEST_F(MenuTest, CloseButtonAndBackKeyDestroyTheMenuAndStoreNothing) {
    // Both keys exist beforehand, so a key added by closing raises the entry count, and an altered
    // value fails the comparisons by name.
    store.setString("soundStatus", "on");
    store.setString("notificationStatus", "off");
    for (bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "close button");
        open(true);
        frames(1);
        // Without this check, a menu that failed to open would pass as closed.
        ASSERT_TRUE(menuPage);
        const auto before = store.entries().size();
        const float volume = world.masterVolume();
        if (byBackKey) {
            world.input().push({InputEvent::Kind::Back});
            frames(1);
        } else {
            tap(button("removeMenu"));
        }
        EXPECT_FALSE(menuPage);
        EXPECT_EQ(store.entries().size(), before);
        EXPECT_EQ(stored("soundStatus"), "on");
        EXPECT_EQ(stored("notificationStatus"), "off");
        EXPECT_EQ(world.masterVolume(), volume);
        EXPECT_NE(machine->child("soundOn"), nullptr);  // the opener stays
    }
}

TEST_F(MenuTest, LeaderboardButtonOpensTheBoardThroughTheOpenersController) {
    FakeGameServices services;
    world.provide<GameServices>(&services);
    open(true);
    tap(button("openLeaderBoard"));
    EXPECT_NE(std::find(services.calls.begin(), services.calls.end(), "showLeaderboard"), services.calls.end());
    EXPECT_TRUE(menuPage);  // the menu stays open behind the board
}

TEST_F(MenuTest, LeaderboardButtonWithoutAControllerDoesNothing) {
    Menu& m = open(false);
    // open(false) still sets the controller, so it is taken away here. The press must then pass
    // without a crash and leave the menu open.
    m.leaderboardManager = {};
    tap(button("openLeaderBoard"));
    EXPECT_TRUE(menuPage);
}

}  // namespace
}  // namespace bv::test
