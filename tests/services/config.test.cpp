/*
 * Writes small settings files to a temporary folder, reads them as an ordered list with
 * readConfigFiles, and compares the result with a default-built Config. Later files override
 * earlier ones key by key, and a value or file that is refused leaves the earlier value in place
 * and adds an entry to problems. The tests count those entries, so a fault reported twice or
 * passed over in silence fails them.
 */
#include "services/config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace bv {
namespace {

class ConfigFiles : public ::testing::Test {
protected:
    std::filesystem::path write(const std::string& name, const std::string& text) {
        auto p = dir / name;
        std::ofstream(p) << text;
        return p;
    }
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The process id keeps test processes running at the same time out of each other's folder,
    // which TearDown deletes whole.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("bv-config-" + std::to_string(::getpid()));
};

TEST_F(ConfigFiles, TheShippedFileHoldsTheCompiledDefaultsWithoutAProblem) {
    const Config shipped = readConfigFiles({std::filesystem::path(BV_ASSET_DIR) / "config" / "brightvault.json"});
    const Config compiled;
    // The streamed message is evaluated just when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(shipped.problems.empty()) << shipped.problems.front();
    EXPECT_EQ(shipped.adAppId, compiled.adAppId);
    EXPECT_EQ(shipped.adBannerUnitId, compiled.adBannerUnitId);
    EXPECT_EQ(shipped.adInterstitialUnitId, compiled.adInterstitialUnitId);
    EXPECT_EQ(shipped.adVideoUnitId, compiled.adVideoUnitId);
    EXPECT_EQ(shipped.leaderboardId, compiled.leaderboardId);
    EXPECT_EQ(shipped.storePageUrl, compiled.storePageUrl);
    EXPECT_EQ(shipped.houseAdFillSeconds, compiled.houseAdFillSeconds);
    EXPECT_EQ(shipped.houseAdFailureRate, compiled.houseAdFailureRate);
    EXPECT_EQ(shipped.houseVideoSeconds, compiled.houseVideoSeconds);
    EXPECT_EQ(shipped.playerName, compiled.playerName);
}

TEST_F(ConfigFiles, ThePlayersFileOverridesKeyByKey) {
    const auto game = write("game.json", R"({"storePageUrl": "https://a.example/", "leaderboardId": "one"})");
    const auto player = write("player.json", R"({"leaderboardId": "two", "houseAdFailureRate": 0})");
    // The missing file adds no problem. The second file changes leaderboardId from one to two,
    // while storePageUrl, absent there, keeps the first file's value. A failure rate of 0 is
    // accepted as a real value.
    const Config c = readConfigFiles({game, player, dir / "missing.json"});
    EXPECT_EQ(c.storePageUrl, "https://a.example/");
    EXPECT_EQ(c.leaderboardId, "two");
    EXPECT_EQ(c.houseAdFailureRate, 0);
    EXPECT_TRUE(c.problems.empty());
}

TEST_F(ConfigFiles, WrongValuesKeepThePreviousOnesAndAreReported) {
    const auto bad = write("bad.json", R"({"adAppId": 5, "houseAdFailureRate": 1.5, "houseVideoSeconds": "long",
                                          "typo": 1, "_note": "comments are fine"})");
    const auto broken = write("broken.json", "{ not json");
    const Config c = readConfigFiles({bad, broken});
    const Config defaults;
    EXPECT_EQ(c.adAppId, defaults.adAppId);
    EXPECT_EQ(c.houseAdFailureRate, defaults.houseAdFailureRate);
    EXPECT_EQ(c.houseVideoSeconds, defaults.houseVideoSeconds);
    // Four entries come from the first file: a number for adAppId, a rate of 1.5, a text for the
    // seconds and the unknown key typo. The unparsable file adds the fifth, and the key starting
    // with an underscore adds none.
    EXPECT_EQ(c.problems.size(), 5u);
}

TEST_F(ConfigFiles, HostileFilesAreReportedAndIgnoredWithoutHoldingUpTheStart) {
    // A pipe nobody writes to would block a plain read forever; a device or a folder is no
    // settings file; a file of many megabytes is refused before it is read.
    const auto pipe = dir / "pipe.json";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto folder = dir / "folder.json";
    std::filesystem::create_directory(folder);
    // The text alone is 2 x 1,048,576 = 2,097,152 bytes. It is otherwise valid JSON, so playerName
    // would change if the file were read.
    const auto huge = write("huge.json", "{\"playerName\": \"" + std::string(2u << 20, 'a') + "\"}");
    // Deep nesting is read without recursion; it is simply not a settings object.
    const auto deep = write("deep.json", std::string(100000, '[') + std::string(100000, ']'));
    const auto fine = write("fine.json", R"({"leaderboardId": "kept"})");
    // The good file comes last, so its value arrives just when the five before it neither block
    // nor end the reading.
    const Config c = readConfigFiles({pipe, folder, "/dev/zero", huge, deep, fine});
    EXPECT_EQ(c.leaderboardId, "kept");
    EXPECT_EQ(c.playerName, Config{}.playerName);
    EXPECT_EQ(c.problems.size(), 5u);
}

}  // namespace
}  // namespace bv
