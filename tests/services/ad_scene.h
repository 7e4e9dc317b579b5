/*
 * Builds the scene that the advertising and leaderboard tests share, and gives them short helpers
 * to act on it and read it. SetUp registers the component factories and provides the scripted
 * network before the scene is built, then runs a frame and discards the start-up calls and log
 * lines. Tests then steer the ads through the scripted network and run frames to let the game
 * react.
 */
#pragma once
// A scene holding the real advertising part (assets/parts/ad_manager.json) beside a scene
// registry with its multiplier label and the spin rewards the videos grant, on a scripted ad
// network.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "registry/ui_manager.h"
#include "runtime/scene_loader.h"
#include "services/ad_manager.h"
#include "scripted_services/scripted_ad_network.h"
#include "services/spin_rewards.h"
#include "services/video_pop.h"
#include "support/world_fixture.h"

namespace bv::test {

// A missing file fails here as a parse error, because the stream then has nothing to read.
inline nlohmann::json assetJson(const std::string& relative) {
    std::ifstream in(std::string(BV_ASSET_DIR) + "/" + relative);
    return nlohmann::json::parse(in);
}

class AdSceneTest : public ::testing::Test, protected WorldHarness {
protected:
    void SetUp() override {
        components.add<AdManager>("adManager");
        components.add<VideoPop>("videoPop");
        components.add<UiManager>("uiManager");
        components.add<SpinRewards>("spinRewards");
        world.provide<AdNetwork>(&ads);
        // The field values are object names: the spin rewards are wired to the timer panel, text
        // and button that come with the advertising part, and share the multiplier label with the
        // scene registry.
        nlohmann::json scene = {
            {"objects",
             {{{"name", "uiManager"},
               {"components", {{{"type", "uiManager"}, {"fields", {{"multiValText", "multiValText"}}}}}}},
              {{"name", "multiValText"}, {"text", {{"text", ""}}}},
              assetJson("parts/ad_manager.json"),
              {{"name", "spinRewards"},
               {"components",
                {{{"type", "spinRewards"},
                  {"fields",
                   {{"timerPanel", "timerObj"},
                    {"timerText", "timeLeftText"},
                    {"multiValText", "multiValText"},
                    {"watchBtn", "watchBtn"}}}}}}}}}};
        buildSceneFromText(world, components, scene.dump());
        frames(1);
        // Drained so that a test's first takeCalls and log read show only what the test itself
        // caused.
        ads.takeCalls();
        world.log().takeNew();
    }

    // Looked up on each call instead of being stored, so it stays right after a test unloads the
    // scene and builds another.
    AdManager& ad() { return *world.find("adManager")->component<AdManager>(); }
    SpinRewards& rewards() { return *world.find("spinRewards")->component<SpinRewards>(); }
    GameObject& object(const char* name) {
        GameObject* found = nullptr;
        // The walk also reaches inactive objects, which is how a closed offer can be found and
        // reopened. Where a name occurs twice, the first one met is used.
        world.forEachObject([&](GameObject& o) {
            if (!found && o.name() == name) found = &o;
        });
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    std::string text(const char* name) { return object(name).text()->text; }
    bool shown(const char* name) { return object(name).activeInHierarchy(); }
    bool interactable(const char* name) { return object(name).button()->interactable; }
    /// A click on a shown button, handled in the next frame.
    void tap(const char* name) {
        GameObject& b = object(name);
        // Press and release go to the same object within one frame, which makes a click.
        world.input().push({InputEvent::Kind::Press, b.handle()});
        world.input().push({InputEvent::Kind::Release, b.handle()});
        frames(1);
    }
    std::vector<std::string> logLines() {
        // Reading takes the lines away, so a second call returns only what was logged in between.
        std::vector<std::string> out;
        for (auto& l : world.log().takeNew()) out.push_back(l.text);
        return out;
    }
    static bool has(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
    /// Open the offer, press one of its buttons with a video ready, and watch it.
    void watchFromOffer(const char* button, bool reward = true) {
        object("oneTimePop").setActive(true);
        ads.fill(AdKind::Video);
        // The controller has to handle the fill before the tap, or the press would find no video
        // and only request one.
        frames(1);
        tap(button);
        // Reward and close are both queued before the frame, so one frame sees the complete
        // sequence. With reward false, only the close arrives.
        if (reward) ads.reward();
        ads.close();
        frames(1);
    }

    ComponentFactories components;
    ScriptedAdNetwork ads;
};

}  // namespace bv::test
