// The sound player of a machine scene, built from its scene part: the master volume at
// start, the play operations, the spin loop's stop, the button click and the two switch
// handlers.
#include "sound/sound_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/asset_scene.h"

namespace bv::test {
namespace {

class SoundManagerTest : public AssetSceneTest {
protected:
    // Builds a new scene at each call, so a reference from an earlier call must not be kept. The
    // stored switch is read as the scene starts, so a test writes the store first.
    SoundManager& load() {
        loadScene(R"({"objects": [{"include": "sound_manager"}]})");
        frames(1);
        return *world.find("soundManager")->component<SoundManager>();
    }
};

TEST_F(SoundManagerTest, StartSetsTheMasterVolumeFromTheStoredSwitch) {
    struct Case {
        const char* status;  // nullptr: never stored
        float volume;
    };
    // Just the exact text "on" gives full volume; "On" with a capital counts as off. The absent
    // case comes first because nothing clears the key later, and the last case shows the volume
    // coming back after silence.
    for (const Case& c : {Case{nullptr, 0}, Case{"on", 1}, Case{"off", 0}, Case{"On", 0}, Case{"on", 1}}) {
        SCOPED_TRACE(c.status ? c.status : "<absent>");
        if (c.status) store.setString("soundStatus", c.status);
        // A half is neither expected result, so the start must set the volume itself in both
        // directions.
        world.setMasterVolume(0.5f);
        load();
        EXPECT_EQ(world.masterVolume(), c.volume);
        EXPECT_EQ(audio.master, c.volume);
    }
}

TEST_F(SoundManagerTest, EachPlayOperationStartsItsOwnSource) {
    SoundManager& sm = load();
    struct Case {
        const char* operation;
        const char* source;
        const char* clip;
    };
    // The source names are also the names of child objects in the scene part and must match letter
    // for letter, winCoundEndSound included.
    const Case cases[] = {
        {"playSpinSound", "spinSound", "spin"},
        {"playReelEndSound", "spinStopSound", "reel_end"},
        {"playLandSound", "landSound", "land"},
        {"playFastSpinSound", "fastSpinSound", "fast_spin"},
        {"playWinCountSound", "winCountSound", "win_count"},
        {"playWinCountEndSound", "winCoundEndSound", "win_count_end"},
        {"playSpinWheelSound", "wheelSpinSound", "wheel_spin"},
        {"playSpinWheelEndSound", "wheelSpinEndSound", "wheel_end"},
        {"playNudgeSound", "nudgeSound", "nudge"},
        {"playButtonSound", "buttonSound", "button"},
        {"playCoinSound", "coinSound", "coins"},
        {"playBigWinSound", "bigWinSound", "big_win"},
        {"playAwesomeWinSound", "awesomeWinSound", "awesome_win"},
    };
    // Drops whatever started while the scene was loading.
    world.takeStartedSounds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        auto op = sm.operation(c.operation);
        // An unknown name gives an empty operation, so the test stops before calling one.
        ASSERT_TRUE(op);
        op("");
        op("");  // a second call restarts it
        // Exactly two entries: each call starts its source once and starts no other.
        EXPECT_EQ(world.takeStartedSounds(), (std::vector<std::string>{c.source, c.source}));
        GameObject* source = world.find("soundManager")->child(c.source);
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->audio()->clip, c.clip);
        // The two that last as long as what they go with: the reels' turn and the count.
        const std::string name = c.source;
        EXPECT_EQ(source->audio()->loop, name == "winCountSound" || name == "spinSound");
    }
    // The machines reach the sources through the fields too (the win count stops its own).
    EXPECT_EQ(sm.winCountSound.get(), world.find("soundManager")->child("winCountSound"));
}

TEST_F(SoundManagerTest, SwitchHandlersSetTheVolumeAndStoreTheSwitch) {
    SoundManager& sm = load();
    sm.turnOffSound();
    EXPECT_EQ(store.getString("soundStatus"), "off");
    EXPECT_EQ(world.masterVolume(), 0.0f);
    sm.turnOnSound();
    EXPECT_EQ(store.getString("soundStatus"), "on");
    EXPECT_EQ(world.masterVolume(), 1.0f);
    // Scene text calls handlers by name, so both switches must be found that way too.
    EXPECT_TRUE(sm.operation("turnOffSound"));
    EXPECT_TRUE(sm.operation("turnOnSound"));
    EXPECT_FALSE(sm.operation("noSuchOperation"));
}

TEST_F(SoundManagerTest, ButtonsMarkedClicksSoundTheButtonClickBeforeTheyAct) {
    struct Case {
        const char* name;
        const char* button;  // the button's description
        bool withSoundManager;
        std::vector<std::string> heard;
    };
    // The action plays a sound of its own, so the order in the heard list shows the click coming
    // before the action.
    const char* act = R"("onClick": [{"target": "soundManager", "call": "playNudgeSound"}])";
    // Case keeps bare pointers into these strings, so they are named variables that outlive the
    // table and not temporaries.
    const std::string marked = std::string(R"({"clicks": true, )") + act + "}";
    const std::string plain = std::string("{") + act + "}";
    const std::string locked = std::string(R"({"clicks": true, "interactable": false, )") + act + "}";
    const Case cases[] = {
        {"marked", marked.c_str(), true, {"buttonSound", "nudgeSound"}},
        {"not marked", plain.c_str(), true, {"nudgeSound"}},
        {"not interactable", locked.c_str(), true, {}},
        // A scene without a sound player: the button still works, silently.
        {"no sound player", marked.c_str(), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the scene part, the object and its component are still there, so the button's
        // target is found, but it has no sources to play.
        const std::string player = c.withSoundManager
                                       ? R"({"include": "sound_manager"})"
                                       : R"({"name": "soundManager", "components": [{"type": "soundManager"}]})";
        loadScene(R"({"objects": [)" + player + R"(, {"name": "press", "button": )" + c.button + "}]}");
        frames(1);
        world.takeStartedSounds();
        tap(*world.find("press"));
        EXPECT_EQ(world.takeStartedSounds(), c.heard);
    }
}

TEST_F(SoundManagerTest, MissingSourcesAreSkipped) {
    // A component alone, with no source objects under it: the play calls must return quietly and
    // start nothing.
    loadScene(R"({"objects": [{"name": "soundManager", "components": [{"type": "soundManager"}]}]})");
    frames(1);
    auto* sm = world.find("soundManager")->component<SoundManager>();
    world.takeStartedSounds();
    sm->playSpinSound();
    sm->playNudgeSound();
    EXPECT_TRUE(world.takeStartedSounds().empty());
}

}  // namespace
}  // namespace bv::test
