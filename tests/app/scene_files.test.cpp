// Every scene and template of the asset folder builds with every component it names, and a
// description key that nothing reads (a misspelt or stale field, an unknown object key) stops
// the load with the file and the place named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "session/game_components.h"
#include "runtime/memory_settings_store.h"
#include "runtime/scene_loader.h"
#include "runtime/virtual_wall_clock.h"
#include "runtime/world.h"

namespace bv {
namespace {

namespace fs = std::filesystem;

struct Game {
    MemorySettingsStore store;
    VirtualWallClock clock;
    RecordingAudioDevice audio;
    World world{store, clock, audio};
    ComponentFactories components;
    explicit Game(const fs::path& assets) {
        registerGameComponents(components);
        registerSceneFiles(world, components, assets);
    }
};

TEST(SceneFiles, EverySceneAndTemplateBuildsWithNoKeyLeftUnread) {
    Game game(BV_ASSET_DIR);
    ASSERT_FALSE(game.world.sceneNames().empty());
    for (const auto& name : game.world.sceneNames()) {
        SCOPED_TRACE("scene " + name);
        EXPECT_NO_THROW(game.world.loadSceneNow(name));
        game.world.step(0);
    }
    for (const auto& name : game.world.templateNames()) {
        SCOPED_TRACE("template " + name);
        GameObject& holder = game.world.createRoot("holder_" + name);
        EXPECT_NO_THROW(game.world.instantiate(name, holder));
    }
}

/// A copy of the asset folder's descriptions (not its art) with one text replaced in one file.
struct Mistake {
    const char* name;
    const char* file;  ///< below the asset folder
    const char* from;
    const char* to;
    const char* load;  ///< scene name, or "template:NAME"
    std::vector<const char*> said;  ///< what the error names
};

class SceneMistakes : public ::testing::TestWithParam<Mistake> {};

TEST_P(SceneMistakes, StopTheLoadNamingTheFileThePlaceAndTheKey) {
    const Mistake& m = GetParam();
    const fs::path dir = fs::path(::testing::TempDir()) / ("bv-scene-mistake-" + std::string(m.name));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* sub : {"scenes", "parts", "templates"})
        fs::copy(fs::path(BV_ASSET_DIR) / sub, dir / sub, fs::copy_options::recursive);
    const fs::path file = dir / m.file;
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    std::string s = text.str();
    const auto at = s.find(m.from);
    ASSERT_NE(at, std::string::npos) << m.from << " not in " << m.file;
    s.replace(at, std::string(m.from).size(), m.to);
    std::ofstream(file, std::ios::trunc) << s;

    Game game(dir);
    const std::string load = m.load;
    try {
        if (load.starts_with("template:")) {
            GameObject& holder = game.world.createRoot("holder");
            game.world.instantiate(load.substr(9), holder);
        } else {
            game.world.loadSceneNow(load);
        }
        ADD_FAILURE() << "loaded";
    } catch (const SceneError& e) {
        for (const char* part : m.said) EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneMistakes,
    ::testing::Values(
        // A field the machine controller does not have, as a renamed one would be.
        Mistake{"renamedControllerField", "parts/machine_template.json", "\"coinAnim\": \"coinAnim\",",
                "\"coinAnim\": \"coinAnim\", \"rulez\": [\"quietLobby\"],", "machine2",
                {"machine2.json", "(machine2)", "\"rulez\"", "machine2 component"}},
        // A misspelt reference would leave the meter without its bar.
        Mistake{"misspeltMeterField", "parts/level_meter.json", "\"levelBar\": \"levelInfo/levelBar\"",
                "\"levelBr\": \"levelInfo/levelBar\"", "machine2", {"machine2.json", "levelInfo", "\"levelBr\""}},
        Mistake{"unknownObjectKey", "parts/level_meter.json", "\"pos\": [-150, 0]", "\"position\": [-150, 0]",
                "machine5", {"machine5.json", "levelBar", "object key \"position\""}},
        Mistake{"unknownImageKey", "templates/levelUpPop.json", "\"sprite\"", "\"sprit\"", "template:levelUpPop",
                {"levelUpPop.json", "image key \"sprit\""}},
        Mistake{"unknownComponentKey", "templates/levelUpPop.json", "\"type\": \"levelUpPop\"",
                "\"type\": \"levelUpPop\", \"feilds\": {}", "template:levelUpPop",
                {"levelUpPop.json", "component key \"feilds\""}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace bv
