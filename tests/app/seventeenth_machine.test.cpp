// A machine added as data only. tests/fixtures/machine17 holds what a designer adds for a
// new machine (its machine file, its scene, its lobby button's picture, its row of the
// lobby's list); laid over a copy of the shipped assets, the machine appears in the lobby on
// a page of its own, locked below its level, opens, spins and pays by its own paytable, and
// the par sheet reads its file. Nothing in the code names it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "machine_data/machine_loader.h"
#include "machine_data/paytable_evaluator.h"
#include "support/math_run.h"
#include "support/temp_folder.h"

namespace bv::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

fs::path fixture() { return fs::path(BV_TEST_FIXTURES) / "machine17"; }

class SeventeenthMachine : public testing::Test {
protected:
    void SetUp() override {
        assets_ = folder_.path() / "assets";
        fs::copy(BV_ASSET_DIR, assets_, fs::copy_options::recursive);
        // The fixture's files are new ones: a name the shipped assets already have is an error here.
        for (const char* tree : {"machines", "scenes", "art"})
            fs::copy(fixture() / tree, assets_ / tree, fs::copy_options::recursive);
        const fs::path unlocks = assets_ / "progression" / "unlocks.json";
        Json list = Json::parse(std::ifstream(unlocks));
        list["machines"].push_back(Json::parse(std::ifstream(fixture() / "lobby_row.json")));
        std::ofstream(unlocks) << list.dump(2);
        if (const char* before = std::getenv("BRIGHTVAULT_ASSETS")) saved_ = before;
        ::setenv("BRIGHTVAULT_ASSETS", assets_.c_str(), 1);
    }
    void TearDown() override {
        if (saved_) ::setenv("BRIGHTVAULT_ASSETS", saved_->c_str(), 1);
        else ::unsetenv("BRIGHTVAULT_ASSETS");
    }

    /// Runs a driver script over the composed assets; its dumps, one per line.
    std::vector<Json> play(const std::string& script) {
        const fs::path file = folder_.path() / ("run" + std::to_string(++runs_) + ".script");
        std::ofstream(file) << script;
        std::ostringstream out, err;
        EXPECT_EQ(runCommand({"--headless", "--script", file.string()}, out, err), 0) << err.str();
        std::vector<Json> dumps;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) dumps.push_back(Json::parse(line));
        return dumps;
    }

private:
    TempFolder folder_;
    fs::path assets_;
    std::optional<std::string> saved_;
    int runs_ = 0;
};

bool lists(const Json& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST_F(SeventeenthMachine, TakesAFifthPageOfTheLobbyOpenFromItsLevel) {
    // Its row asks for level 24: below it the lock shows the level; from it the button opens.
    const auto locked = play("store int levelNumber 23\nscene lobby\nadvance 0.1\ndump interactable texts\n");
    ASSERT_EQ(locked.size(), 1u);
    EXPECT_TRUE(lists(locked[0]["interactable"], "machine17Lock"));
    EXPECT_FALSE(lists(locked[0]["interactable"], "machine17"));
    EXPECT_EQ(locked[0]["texts"]["machine17LockLevel"], "24");

    // Four pages of the shipped sixteen, then the fifth with it alone; a finger reaches it
    // there (the driver refuses a tap on a button off the screen) and it opens its scene.
    const auto open = play(
        "store int levelNumber 24\nscene lobby\nadvance 0.1\n"
        "tap nextBtn\nadvance 0.6\ntap nextBtn\nadvance 0.6\ntap nextBtn\nadvance 0.6\ndump interactable\n"
        "tap nextBtn\nadvance 0.6\ndump interactable\n"
        "tap machine17\nadvance 1.1\ndump scene\n");
    ASSERT_EQ(open.size(), 3u);
    EXPECT_TRUE(lists(open[0]["interactable"], "nextBtn")) << "the fourth page is not the last";
    EXPECT_FALSE(lists(open[1]["interactable"], "nextBtn")) << "the fifth page is the last";
    EXPECT_TRUE(lists(open[1]["interactable"], "machine17"));
    EXPECT_EQ(open[2]["scene"], "machine17");
}

TEST_F(SeventeenthMachine, SpinsAndPaysByItsOwnPaytable) {
    // Draws: odds and symbolOdd, then stop draws 2, 2, 2 (stop 1 on each reel: S1 S1 S1).
    const MachineData own = loadMachineFile(fixture() / "machines" / "machine17.json");
    const std::int64_t pays = evaluate(own, 1, 1, 1).pays;
    const std::int64_t reusedArtsMachine = evaluate(loadMachine("machine1", BV_ASSET_DIR), 1, 1, 1).pays;
    ASSERT_NE(pays, reusedArtsMachine) << "the line must tell the two tables apart";

    const auto dumps = play(
        "store text balanceDouble 100000\nscene machine17\nadvance 0.1\ndump texts\n"
        "rig 50 50 2 2 2\ntap spinBtn\nadvance 6\ndump store texts\n");
    ASSERT_EQ(dumps.size(), 2u);
    const std::int64_t bet = std::stoll(dumps[0]["texts"]["betText"].get<std::string>());
    EXPECT_EQ(dumps[1]["texts"]["winText"], std::to_string(pays * bet));
    EXPECT_EQ(dumps[1]["store"]["balanceDouble"], std::to_string(100000 - bet + pays * bet));
}

TEST_F(SeventeenthMachine, ItsParSheetReadsItsFile) {
    const auto run = math({"par", (fixture() / "machines" / "machine17.json").string(), "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Json sheet = Json::parse(run.out);
    EXPECT_EQ(sheet["machine"], "machine17");
    const Json* row = nullptr;
    for (const auto& r : sheet["rows"])
        if (r["name"] == "S1 S1 S1") row = &r;
    ASSERT_NE(row, nullptr) << run.out;
    EXPECT_EQ((*row)["pays"], 30);
    EXPECT_EQ((*row)["p"], "27/17576") << "S1 shows on 3 of the 26 equally likely stops of each reel";
}

}  // namespace
}  // namespace bv::test
