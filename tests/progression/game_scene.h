#pragma once
// A world holding every game component type and the game's templates, in which a test
// builds a small scene from the game's own parts.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "session/game_components.h"
#include "session/session.h"
#include "runtime/scene_loader.h"
#include "services/ad_manager.h"
#include "support/world_fixture.h"

namespace bv::test {

using Json = nlohmann::json;

/// The object of assets/parts/NAME.json.
inline Json part(const std::string& name) {
    std::ifstream in(assetDirectory() / "parts" / (name + ".json"));
    return Json::parse(in, nullptr, true, true);
}

inline Json textObject(const std::string& name) { return {{"name", name}, {"text", {{"text", ""}}}}; }

/// The registry with the credit and win texts, the sound player and the ad controller it
/// names, as a machine scene has them; with `wheel` it also names the wheel's panel and popup.
inline Json registryObjects(bool wheel = false) {
    Json fields = {{"creditText", "creditText"},
                   {"winText", "winText"},
                   {"soundManager", "soundManager"},
                   {"adManager", "adManager"}};
    if (wheel) {
        fields["spinWheelGame"] = "spinWheelGame";
        fields["spinWheelPop"] = "spinWheelPop";
    }
    return Json::array({textObject("creditText"), textObject("winText"), part("sound_manager"),
                        {{"name", "adManager"}, {"components", {{{"type", "adManager"}}}}},
                        {{"name", "uiManager"},
                         {"components",
                          {{{"type", "uiManager"}, {"fields", fields}}}}}});
}

class GameSceneTest : public WorldTest {
protected:
    GameSceneTest() {
        registerGameComponents(components);
        if (!components.has("adManager")) components.add<AdManager>("adManager");
        registerSceneFiles(world, components, assetDirectory());
    }

    /// Build a scene whose one root "canvas" holds `children`, then run its first frame.
    void build(const Json& children) {
        Json scene = {{"objects", Json::array({{{"name", "canvas"}, {"size", {1080, 1920}}, {"children", children}}})}};
        buildSceneFromText(world, components, scene.dump(), "test scene");
        frames(1);
    }

    GameObject& object(const std::string& name) {
        GameObject* found = nullptr;
        world.forEachObject([&](GameObject& o) {
            if (!found && o.name() == name) found = &o;
        });
        if (!found) throw std::runtime_error("no object " + name);
        return *found;
    }
    std::string text(const std::string& name) { return object(name).text()->text; }
    void click(const std::string& name) {
        world.input().push({InputEvent::Kind::Press, object(name).handle()});
        world.input().push({InputEvent::Kind::Release, object(name).handle()});
        frames(1);
    }
    /// Run frames for `seconds` of game time.
    void run(double seconds) { world.advance(seconds); }
    bool logged(const std::string& line) {
        for (const auto& l : world.log().lines())
            if (l.text == line) return true;
        return false;
    }
    std::string balance() const { return store.getString("balanceDouble", "0"); }

    ComponentFactories components;
};

}  // namespace bv::test
