// The summary of every machine: which files count as machines and in what order, and what a
// file that cannot be used does to the table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "math_commands/math_command.h"
#include "math/par_summary.h"
#include "machine_data/machine_files.h"

namespace bv::test {
namespace {

namespace fs = std::filesystem;

// Gives each test an asset folder of its own, named after the test, and points BRIGHTVAULT_ASSETS
// at it so that the command sees only the machines the test puts there.
class ParSummaryFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("bv_par_summary_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left, since the folder name is the same
        // every time.
        fs::remove_all(dir);
        fs::create_directories(dir / "machines");
        // The value is copied into a string because a later setenv may invalidate the pointer
        // getenv returned.
        if (const char* v = std::getenv("BRIGHTVAULT_ASSETS")) saved = v;
        ::setenv("BRIGHTVAULT_ASSETS", dir.c_str(), 1);
    }
    void TearDown() override {
        // A variable that was not set before is removed again, not left as an empty string.
        if (saved) ::setenv("BRIGHTVAULT_ASSETS", saved->c_str(), 1);
        else ::unsetenv("BRIGHTVAULT_ASSETS");
        fs::remove_all(dir);
    }
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the command reads it.
    void write(const std::string& file, const std::string& text) const { std::ofstream(dir / "machines" / file) << text; }
    void copyShipped(const std::string& name) const {
        fs::copy_file(fs::path(BV_ASSET_DIR) / "machines" / (name + ".json"), dir / "machines" / (name + ".json"));
    }
    fs::path dir;
    std::optional<std::string> saved;
};

// Sorting as plain text would put machine10 before machine2; the number decides here, and a name
// without one comes first.
TEST_F(ParSummaryFolder, ListsMachineFilesByNumber) {
    for (const char* f : {"machine10.json", "machine2.json", "machine1.json", "notes.txt", "Bad-Name.json", "lobby.json"})
        write(f, "{}");
    fs::create_directories(dir / "machines" / "machine3.json");  // a folder, not a file
    EXPECT_EQ(machineNamesIn(dir), (std::vector<std::string>{"lobby", "machine1", "machine2", "machine10"}));
}

TEST_F(ParSummaryFolder, NamesAFileThatCannotBeUsedAndSumsUpTheRest) {
    copyShipped("machine2");
    copyShipped("machine16");
    write("machine9.json", R"({"name": "machine9"})");
    std::ostringstream out, err;
    // One unusable file makes the status 1, yet the table for the other machines is still printed.
    EXPECT_EQ(runMathCommand({"par", "--all"}, out, err), 1);
    EXPECT_NE(err.str().find("machine9.json"), std::string::npos) << err.str();
    const std::string table = out.str();
    // The newline before and the space after tie the match to the start of a row and to the whole
    // name, so "machine20" would not count as machine2.
    const auto two = table.find("\nmachine2 "), sixteen = table.find("\nmachine16 ");
    ASSERT_NE(two, std::string::npos) << table;
    ASSERT_NE(sixteen, std::string::npos) << table;
    EXPECT_LT(two, sixteen);
    EXPECT_EQ(table.find("machine9"), std::string::npos);
}

TEST_F(ParSummaryFolder, AFolderWithoutMachinesIsAnError) {
    std::ostringstream out, err;
    EXPECT_EQ(runMathCommand({"par", "--all"}, out, err), 1);
    EXPECT_NE(err.str().find("no machine files"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace bv::test
