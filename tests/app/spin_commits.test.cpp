// What one spin costs the disk: the commits a whole spin makes in the store file, from the
// press to the buttons' return, counted by the store itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/button_presses.h"
#include "session/game_components.h"
#include "session/session.h"
#include "player/balance.h"
#include "player/player_keys.h"
#include "runtime/scene_loader.h"
#include "runtime/sqlite_settings_store.h"
#include "runtime/virtual_wall_clock.h"
#include "runtime/world.h"
#include "support/temp_folder.h"

namespace bv {
namespace {

// One spin to play: the scene, the draws that decide its outcome, and what must follow from them.
// `wins` and `commits` are only compared with the result and force nothing, so a case's draws have
// to suit the machine in its scene.
struct SpinCase {
    const char* name;
    const char* scene;
    std::vector<int> draws;  ///< odds, symbolOdd and the three stop draws
    bool wins;
    std::uint64_t commits;
};

// GoogleTest finds this overload by argument-dependent lookup and prints a failing case by its
// name instead of its bytes.
void PrintTo(const SpinCase& c, std::ostream* out) { *out << c.name; }

class SpinCommits : public ::testing::TestWithParam<SpinCase> {};

TEST_P(SpinCommits, ASpinCommitsOnceAtThePressAndOnceMoreToPayItsWin) {
    const SpinCase& c = GetParam();
    const test::TempFolder folder;
    SqliteSettingsStore store(folder.path() / "store.sqlite3");
    VirtualWallClock clock;
    RecordingAudioDevice audio;
    World world(store, clock, audio);
    world.log().capture(false);
    ComponentFactories components;
    registerGameComponents(components);
    registerSceneFiles(world, components, assetDirectory());
    writeBalance(store, 1000);
    store.setInt(std::string(keys::kLevelNumber), 1);
    store.setInt(std::string(keys::kDiamond), 1);
    world.loadSceneNow(c.scene);
    world.step(0);

    // Half a second of frames, so that commits made while the scene opens fall before
    // `commitsBefore` is read.
    for (int frame = 0; frame < 30; ++frame) world.step(1.0 / 60);  // the scene settles
    GameObject* spin = interactableButton(world, "spinBtn");
    ASSERT_NE(spin, nullptr);
    const double before = readBalance(store, world.log());
    const std::uint64_t commitsBefore = store.commits();
    // Rigged only after the settling frames, so the draws are there for this spin.
    world.random().rig(c.draws);
    pressButton(world, *spin);
    // The button stops being interactable during the spin, and its return marks the end; 600
    // frames, ten seconds, is the limit.
    for (int frame = 0; frame < 60 * 10 && !interactableButton(world, "spinBtn"); ++frame) world.step(1.0 / 60);
    ASSERT_NE(interactableButton(world, "spinBtn"), nullptr) << "the spin never ended";
    // The bet is 3, so a losing spin goes from 1000 to exactly 997 and the comparison is false;
    // any payment lifts the balance above that.
    EXPECT_EQ(readBalance(store, world.log()) > before - 3, c.wins);
    EXPECT_EQ(store.commits() - commitsBefore, c.commits);
    EXPECT_TRUE(store.owedWins().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Spins, SpinCommits,
    ::testing::Values(SpinCase{"FlagshipLosing", "machine2", {99, 0, 1, 1, 1}, false, 1},
                      SpinCase{"FlagshipWinning", "machine2", {50, 50, 6, 6, 6}, true, 2},
                      SpinCase{"TemplateLosing", "machine3", {99, 0, 1, 3, 5}, false, 1},
                      SpinCase{"TemplateWinning", "machine3", {14, 40, 0, 0, 0}, true, 2}),
    [](const ::testing::TestParamInfo<SpinCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace bv
