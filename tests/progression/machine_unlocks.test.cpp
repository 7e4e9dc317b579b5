#include "progression/machine_unlocks.h"

#include <algorithm>
#include <fstream>
#include <map>

#include "machine_data/machine_files.h"
#include "progression/game_scene.h"
#include "progression/level_lock.h"
#include "support/temp_folder.h"

namespace bv::test {
namespace {

const MachineUnlocks& shipped() {
    static const MachineUnlocks table = MachineUnlocks::read(assetDirectory() / "progression" / "unlocks.json");
    return table;
}

class ShippedUnlocks : public GameSceneTest {};

// The texts that name a machine and its level read the table; the lobby's locks carry the
// levels themselves: the two must not drift apart.
TEST_F(ShippedUnlocks, AgreeWithTheLobbysLocks) {
    world.loadSceneNow("lobby");
    frames(1);
    std::map<std::string, int> locks;
    world.forEachObject([&](GameObject& o) {
        if (auto* lock = o.component<LevelLock>())
            if (auto* button = lock->gameBtn.get()) locks[button->name()] = lock->levelNumber;
    });
    ASSERT_FALSE(locks.empty());
    std::map<std::string, int> table;
    for (const auto& m : shipped().machines()) {
        EXPECT_FALSE(m.name.empty()) << m.scene;
        EXPECT_TRUE(world.hasScene(m.scene)) << m.scene;
        table[m.scene] = m.level;
    }
    EXPECT_EQ(table, locks);
    EXPECT_FALSE(shipped().nameOf(shipped().levelsUpIn()).empty());
}

// The lobby's list and the machine files name the same machines, each with its scene: a
// machine file left out of the list would never be reached, a row without a file never opens.
TEST_F(ShippedUnlocks, NameEveryMachineFileAndNoOther) {
    std::vector<std::string> rows;
    for (const auto& m : shipped().machines()) rows.push_back(m.scene);
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> files = machineNamesIn(assetDirectory());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(rows, files);
    for (const auto& name : files) EXPECT_TRUE(world.hasScene(name)) << name;
}

TEST(MachineUnlocks, AnswersByLevelAndByScene) {
    EXPECT_EQ(shipped().nameOf("machine2"), "ROYAL");
    EXPECT_EQ(shipped().nameOf("machine99"), "");
    ASSERT_EQ(shipped().openedAt(4).size(), 1u);
    EXPECT_EQ(shipped().openedAt(4)[0]->scene, "machine5");
    EXPECT_EQ(shipped().openedAt(1).size(), 2u);  // the first two machines are open from the start
    EXPECT_TRUE(shipped().openedAt(9).empty());
}

TEST(MachineUnlocks, RefusesATableItCannotReadWholly) {
    struct Case {
        const char* json;
        const char* says;
    };
    const Case cases[] = {
        {"[1]", "not an object"},
        {R"({"levelsUpIn": "machine2", "machines": [], "extra": 1})", "unknown key \"extra\""},
        {R"({"machines": []})", "\"levelsUpIn\""},
        {R"({"levelsUpIn": "machine2"})", "\"machines\" must be a list"},
        {R"({"levelsUpIn": "machine2", "machines": [{"scene": "machine1", "level": 1}]})", "needs a \"scene\" and a \"name\""},
        {R"({"levelsUpIn": "machine2", "machines": [{"scene": "m", "name": "N", "level": 0}]})", "\"level\" must be"},
        {R"({"levelsUpIn": "machine2", "machines": [{"scene": "m", "name": "N", "level": 1.5}]})", "\"level\" must be"},
        {R"({"levelsUpIn": "machine2", "machines": [{"scene": "m", "name": "N", "level": 1, "x": 2}]})", "unknown key \"x\""},
        {"{", "machine unlocks"},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        const auto file = folder.path() / "unlocks.json";
        std::ofstream(file) << c.json;
        try {
            (void)MachineUnlocks::read(file);
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.json << ": " << e.what();
        }
    }
    EXPECT_THROW((void)MachineUnlocks::read(folder.path() / "absent.json"), std::runtime_error);
}

}  // namespace
}  // namespace bv::test
