#pragma once
// Scenes for tests that use the game's own parts and templates: a scene given as JSON text
// may include parts ({"include": "NAME"}), and every template under assets/templates can be
// instantiated. Components are the game's registered ones.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "session/game_components.h"
#include "runtime/scene_loader.h"
#include "support/world_fixture.h"

namespace bv::test {

class AssetSceneTest : public WorldTest {
protected:
    AssetSceneTest() {
        namespace fs = std::filesystem;
        registerGameComponents(components);
        dir_ = fs::temp_directory_path() /
               ("bv-asset-scene-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(dir_ / "scenes");
        fs::create_directory_symlink(fs::path(BV_ASSET_DIR) / "parts", dir_ / "parts");
        fs::create_directory_symlink(fs::path(BV_ASSET_DIR) / "templates", dir_ / "templates");
    }
    ~AssetSceneTest() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    /// Build the scene now (it is registered under `name` and loaded between frames).
    void loadScene(const std::string& json, const std::string& name = "test") {
        std::ofstream(dir_ / "scenes" / (name + ".json")) << json;
        registerSceneFiles(world, components, dir_);
        world.loadSceneNow(name);
    }

    /// Run frames of 1/60 s until game time reaches `t` (seconds since the world began).
    void runUntil(double t) {
        while (world.time() < t - 1e-9) world.step(1.0 / 60.0);
    }

    /// Press and release a button, then run the frame that handles it.
    void tap(GameObject& button) {
        world.input().push({InputEvent::Kind::Press, button.handle()});
        world.input().push({InputEvent::Kind::Release, button.handle()});
        frames(1);
    }

    ComponentFactories components;

private:
    std::filesystem::path dir_;
};

}  // namespace bv::test
