/*
 * Checks how a machine's JSON description becomes MachineData and how a faulty one is refused.
 * Many cases take test::tinyMachineJson(), change one thing, and either hand the text to
 * parseMachineData or write it into a temporary machines folder for loadMachine, which also
 * resolves the base a file extends. Refusals are judged by the message, so rewording an error in
 * the loader means changing the text expected here. One test also evaluates lines of a parsed
 * machine, and the last covers the environment variable for the asset folder, which the whole
 * process shares.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "machine_data/machine_json.h"
#include "machine_data/machine_loader.h"
#include "machine_data/paytable_evaluator.h"
#include "tiny_machine.h"

namespace bv {
namespace {

using Json = nlohmann::ordered_json;

// One way to break the tiny machine. The spoil function edits a valid description in place, so the
// refusal can come only from that edit.
struct BadData {
    const char* what;
    std::function<void(Json&)> spoil;
    const char* says;  // the message must contain this
};

// Has no state of its own; each BadData entry runs as a separate test, so one failure does not
// hide the others.
class BadMachineData : public testing::TestWithParam<BadData> {};

TEST_P(BadMachineData, IsRefusedWithThePlace) {
    // A fresh copy for each case, since spoil changes it in place.
    Json j = test::tinyMachineJson();
    GetParam().spoil(j);
    try {
        (void)parseMachineData(j.dump(), "tiny.json");
        // FAIL records the failure and returns, so it does not end up in the catch below. An
        // exception of another type is not caught here and fails the test as well.
        FAIL() << GetParam().what << ": accepted";
    } catch (const MachineDataError& e) {
        const std::string message = e.what();
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: the message must open with the source name that was passed in.
        EXPECT_EQ(message.rfind("tiny.json: ", 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
    }
}

// Messages count rows from 1, while the JSON indexes from 0, so spoiling rows[1] is reported as
// row 2. Columns also count from 1: in "count(C) >= 2" the C is column 7, and with 30000 opening
// brackets the 65th, at column 65, is the first beyond 64 levels. Other arrays keep their JSON
// index, as in reels[2][0].
INSTANTIATE_TEST_SUITE_P(
    Loader, BadMachineData,
    testing::Values(
        BadData{"unknown symbol in a row",
                [](Json& j) { j["rows"][1]["when"] = "count(C) >= 2"; },
                "row 2 \"two A\": when: column 7: unknown symbol 'C' in \"count(C) >= 2\""},
        BadData{"row condition that does not read", [](Json& j) { j["rows"][0]["when"] = "reels(W, W"; },
                "row 1 \"W W and any\": when: column 11: expected ','"},
        // Thirty thousand brackets once overflowed the parser's stack.
        BadData{"row condition nested beyond reason",
                [](Json& j) { j["rows"][0]["when"] = std::string(30000, '(') + "any" + std::string(30000, ')'); },
                "row 1 \"W W and any\": when: column 65: the condition nests deeper than 64 levels"},
        BadData{"unknown symbol on a strip", [](Json& j) { j["reels"][2][0] = "C"; },
                "reels[2][0]: unknown symbol \"C\""},
        BadData{"band bounds not increasing",
                [](Json& j) {
                    // Both bounds are 50, so the second band could never be chosen; the error
                    // names index 1, the first bound that fails to rise.
                    j["forced"]["bands"] = Json::parse(
                        R"([{"below": 50, "stops": [0, 0, 0]}, {"below": 50, "stops": [1, 1, 1]}, {"stops": [0, 0, 0]}])");
                },
                "forced.bands[1].below: bounds must be strictly increasing"},
        BadData{"final band with a bound", [](Json& j) { j["forced"]["bands"][1]["below"] = 90; },
                "forced.bands[1]: the final band"},
        BadData{"band stop off the strip", [](Json& j) { j["forced"]["bands"][1]["stops"][2] = 2; },
                "forced.bands[1].stops[2]: 2 is not a stop from -0.5 to 1.5"},
        BadData{"stop not a half", [](Json& j) { j["jackpot"][2][1] = 0.25; }, "jackpot[2][1]: 0.25 is not a stop"},
        BadData{"strip of the wrong length", [](Json& j) { j["reels"][0].push_back("A"); },
                "reels[0]: expected 2 stops (0 to 1), found 3"},
        BadData{"mapping onto a mapped stop", [](Json& j) { j["reels"][1][0] = Json{{"as", 1}}; },
                "reels[1][0].as: stop 1 is itself mapped"},
        BadData{"missing key", [](Json& j) { j.erase("draw"); }, "the file: \"draw\" is missing"},
        BadData{"misspelt key", [](Json& j) { j["rows"][0]["pay"] = 3; }, "row 1 \"W W and any\": unknown key \"pay\""},
        BadData{"duplicate row name", [](Json& j) { j["rows"][1]["name"] = "W W and any"; },
                "row 2 \"W W and any\": another row has this name"},
        // Free spins are every machine's now, not a rule of the flagship's.
        BadData{"free spins as a rule", [](Json& j) { j["rules"] = Json::array({"freeSpins"}); },
                "rules[0]: the named rule \"freeSpins\" is not implemented"},
        BadData{"a pay column missing for this machine",
                [](Json& j) { j["rows"][0]["pays"] = Json{{"other", 10}}; },
                "row 1 \"W W and any\": pays: no column for tiny"},
        BadData{"a product of a table that is not there",
                [](Json& j) { j["rows"][0]["pays"] = Json{{"times", 2}, {"by", {"m"}}}; },
                "row 1 \"W W and any\": pays.by[0]: no factor table \"m\""},
        BadData{"a product on a line without a member",
                [](Json& j) {
                    // Only B is a member of m, while row 1 matches two W with anything on reel 3.
                    // Stops 0, 0, 0 show W, W, A, so the product would have no factor to take.
                    j["factors"] = Json{{"m", {{"values", {{"B", 5}}}}}};
                    j["rows"][0]["pays"] = Json{{"by", {"m"}}};
                },
                "row 1 \"W W and any\": stops 0, 0, 0 show no symbol of the factor table \"m\""},
        BadData{"a factor of 0", [](Json& j) { j["factors"] = Json{{"m", {{"values", {{"B", 0}}}}}}; },
                "factors.m.values.B: expected a whole factor"},
        BadData{"a loop that is not whole stops", [](Json& j) { j["loopTop"] = 2450; },
                "loopTop: the loop from loopTop down to -300 must be a whole number of stops"},
        BadData{"a loop fill of the wrong length", [](Json& j) { j["loopFill"] = Json::parse(R"([["A"], [], []])"); },
                "loopFill[0]: the loop shows 12 symbols after the strip, found 1"},
        BadData{"row changes without a base", [](Json& j) { j["rowChanges"] = Json::array(); },
                "rowChanges: only a machine that extends another changes rows"},
        BadData{"extends in a text", [](Json& j) { j["extends"] = "machine2"; },
                "extends: a description not read from a file extends nothing"},
        BadData{"gap in row numbers", [](Json& j) { j["rows"][1]["row"] = 3; }, "row number 3 should be 2"},
        BadData{"rows that miss a line", [](Json& j) { j["rows"].erase(2); },
                "no paytable row matches stops -0.5, 0.5, -0.5"},
        BadData{"wheel row that pays", [](Json& j) { j["rows"][0]["wheel"] = true; }, "a wheel row pays 0"},
        BadData{"unknown mark", [](Json& j) { j["rows"][0]["mark"] = "huge"; }, "\"huge\" is not one of"},
        BadData{"negative pay", [](Json& j) { j["rows"][0]["pays"] = -3; }, "expected a whole number of bets"},
        BadData{"named rule not in the code", [](Json& j) { j["rules"] = Json::array({"multiplyingWilds"}); },
                "rules[0]: the named rule \"multiplyingWilds\" is not implemented"},
        BadData{"pay rule, which a row no longer takes", [](Json& j) { j["rows"][0]["payRule"] = "wildFactor"; },
                "unknown key \"payRule\""},
        BadData{"symbol code that is a keyword", [](Json& j) { j["symbols"]["any"] = "oops"; },
                "symbols.any: \"any\" is a word of the row conditions"},
        BadData{"nudge in two steps", [](Json& j) { j["nudge"].push_back(Json{{"from", 0}, {"to", 0.5}}); },
                "nudge: a stop is nudged onto a stop that is nudged again"},
        BadData{"unknown follow-up", [](Json& j) { j["afterReel3"] = "later"; },
                "afterReel3: \"later\" is not one of \"paytable\", \"routine\", \"nudge\""}));

// The stray comma after the opening brace of "symbols" stands on the third line of the text, which
// is the line the message must give.
TEST(MachineJson, ThatDoesNotParseNamesTheFileAndLine) {
    try {
        (void)parseMachineData("{\n  \"name\": \"tiny\",\n  \"symbols\": {,\n}", "tiny.json");
        FAIL();
    } catch (const MachineDataError& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.rfind("tiny.json: not valid JSON", 0), 0u) << message;
        EXPECT_NE(message.find("line 3"), std::string::npos) << message;
    }
}

// Text the JSON reader itself refuses, each with what it says: numbers no double holds and
// keys given twice; a whole number beyond 63 bits is not read as a wrapped one.
TEST(MachineJson, HostileNumbersAndKeysAreRefusedWithAReason) {
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    // The dump is an object, so its text begins with an opening brace; withKey relies on that.
    const std::string tiny = test::tinyMachineJson().dump();
    // Builds the repeated key as text, because a Json object holds one value per key and could not
    // carry both. It drops the dump's opening brace and puts a new one with the extra key in
    // front, giving {"name": "tiny", followed by the original keys, name among them.
    const auto withKey = [&](const std::string& key, const std::string& value) {
        return "{\"" + key + "\": " + value + ", " + tiny.substr(1);
    };
    // A double ends near 1.8e308, so 1e999 has no finite value. The last case shows that repeated
    // keys are noticed in nested objects too, not just at the top.
    const std::vector<Case> cases{
        {"a number beyond a double", "{\"loopTop\": 1e999}", "not valid JSON: "},
        {"a negative one", "[-1e999]", "number overflow"},
        {"a key given twice", withKey("name", "\"tiny\""), "the key \"name\" is given twice in one object"},
        {"a key twice deep inside", R"({"symbols": {"A": "a", "A": "b"}})", "the key \"A\" is given twice"},
    };
    for (const Case& c : cases) {
        // Adds the case's description to any failure below, as the checks themselves print only
        // the message.
        SCOPED_TRACE(c.what);
        try {
            (void)parseMachineData(c.text, "tiny.json");
            FAIL() << "accepted";
        } catch (const MachineDataError& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind("tiny.json: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
    }
    Json j = test::tinyMachineJson();
    // This is 2^64 - 1, which is valid JSON and passes the reader, so the refusal has to come from
    // the range check on the field; hence the message names the key.
    j["wheelSymbolId"] = std::uint64_t{18446744073709551615ULL};  // -1 if it wrapped
    try {
        (void)parseMachineData(j.dump(), "tiny.json");
        FAIL() << "accepted";
    } catch (const MachineDataError& e) {
        EXPECT_NE(std::string(e.what()).find("wheelSymbolId: out of range"), std::string::npos) << e.what();
    }
}

// Gives each test an empty folder of its own with a machines subfolder, where loadMachine looks
// for <name>.json when handed dir.
class MachineFolder : public testing::Test {
protected:
    // The process id keeps test programs running side by side apart, and the test name does the
    // same for tests within one process. GoogleTest sets the current test before it constructs the
    // fixture, so the name is available in this initializer.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("bv-machines-" + std::to_string(::getpid()) +
                                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(dir / "machines"); }
    // Removes symbolic links themselves and does not follow them, which matters for the test that
    // links to /dev/zero.
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The temporary stream is destroyed at the end of the statement, so the text is flushed and
    // the file closed before a test loads it. Writing the same name again replaces the old
    // content.
    void write(const std::string& file, const std::string& text) { std::ofstream(dir / "machines" / file) << text; }
};

TEST_F(MachineFolder, LoadsAMachineByName) {
    write("tiny.json", test::tinyMachineJson().dump());
    const MachineData d = loadMachine("tiny", dir);
    EXPECT_EQ(d.name, "tiny");
    EXPECT_EQ(d.rows.size(), 3u);
    // Two stops on a reel give five resting places, -0.5, 0, 0.5, 1 and 1.5, and three reels give
    // 5 x 5 x 5 = 125 lines.
    EXPECT_EQ(d.outcomes.size(), 125u);
}

TEST_F(MachineFolder, AMachineExtendsAnotherAndTakesItsColumnOfTheSharedRows) {
    Json base = test::tinyMachineJson();
    // Pays and marks may be given per machine name. The base holds the columns for both machines,
    // and each load picks the one under its own name.
    base["rows"][0]["pays"] = Json{{"tiny", 10}, {"tiny2", 40}};
    base["rows"][1]["mark"] = Json{{"tiny", "coinOnly"}, {"tiny2", "big"}};
    write("tiny.json", base.dump());
    // States only what differs from the base. A row change finds its row by name, so renaming a
    // row in the base breaks the machines that change it.
    write("tiny2.json", R"({"extends": "tiny", "name": "tiny2", "afterReel3": "paytable", "nudge": [],
                            "rowChanges": [{"name": "anything else", "pays": 1}]})");
    const MachineData d = loadMachine("tiny2", dir);
    EXPECT_EQ(d.rows[0].pays, 40);
    EXPECT_EQ(d.rows[1].mark, Mark::Big);
    EXPECT_EQ(d.rows[2].pays, 1);
    EXPECT_EQ(d.afterReel3, AfterReel3::Paytable);
    // The empty list replaces the base's nudges; it is not merged with them.
    EXPECT_TRUE(d.nudge.empty());
    EXPECT_EQ(d.draw.first, -1);  // what it does not say is the base's
    // The base is loaded as well, to show that the same rows still give it its own column: 10 and
    // CoinOnly where tiny2 gets 40 and Big.
    const MachineData t = loadMachine("tiny", dir);
    EXPECT_EQ(t.rows[0].pays, 10);
    EXPECT_EQ(t.rows[1].mark, Mark::CoinOnly);
}

TEST_F(MachineFolder, ExtendingRefusesAMissingBaseARowItLacksAndALoop) {
    struct Case {
        const char* what;
        std::string file;
        const char* says;
    };
    // tiny.json has to be present so that the unknown row is what fails, not a missing base. The
    // next two files extend each other, so following their bases would not end by itself.
    write("tiny.json", test::tinyMachineJson().dump());
    write("loopa.json", R"({"extends": "loopb", "name": "loopa"})");
    write("loopb.json", R"({"extends": "loopa", "name": "loopb"})");
    // The expected texts tell the refusals apart: "../tiny" must fail on the form of the name, not
    // because no such file can be read.
    const std::vector<Case> cases{
        {"no base file", R"({"extends": "nowhere", "name": "x"})", "nowhere.json: cannot be read"},
        {"a row not in the base", R"({"extends": "tiny", "name": "x", "rowChanges": [{"name": "W W W", "pays": 5}]})",
         "rowChanges[0]: tiny has no row named \"W W W\""},
        {"a loop of bases", R"({"extends": "loopa", "name": "x"})", "extend each other too deeply"},
        {"a base outside the folder", R"({"extends": "../tiny", "name": "x"})", "extends: expected the name of a machine"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites x.json, and the name inside stays "x" to match the file, so a
        // mismatch of names cannot be the cause of the refusal.
        write("x.json", c.file);
        try {
            (void)loadMachine("x", dir);
            FAIL() << "accepted";
        } catch (const MachineDataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

// Only regular files of a bounded size are read, as a machine or as the base it extends: a
// pipe would hold the run for ever and a device would fill the memory.
TEST_F(MachineFolder, OnlyRegularFilesOfBoundedSizeAreRead) {
    // The make function puts something at the given path, which must be free when it runs.
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* says;
    };
    const std::vector<Case> cases{
        {"a pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "cannot be read: not a regular file"},
        {"a device", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "cannot be read: not a regular file"},
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
         "cannot be read: a folder"},
        {"a file beyond the limit",
         [](const std::filesystem::path& p) {
             // resize_file needs an existing file, so one byte is written first; the stream is
             // closed before the size is set. One byte past kLargestMachineFile is enough to
             // exceed the limit, without writing a megabyte.
             std::ofstream(p) << " ";
             std::filesystem::resize_file(p, kLargestMachineFile + 1);
         },
         "cannot be read: larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path base = dir / "machines" / "base.json";
        // Clears what the previous case left, since mkfifo, for one, fails on a path that exists.
        // For the device case only the link goes.
        std::filesystem::remove_all(base);
        c.make(base);
        write("x.json", R"({"extends": "base", "name": "x"})");
        // The same file is reached in two ways, as the base of x and directly by its path, so the
        // check must hold on both routes.
        const std::vector<std::function<void()>> reads{[&] { (void)loadMachine("x", dir); },
                                                       [&] { (void)loadMachineFile(base); }};
        for (const auto& read : reads) {
            try {
                read();
                FAIL() << "accepted";
            } catch (const MachineDataError& e) {
                EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            }
        }
    }
}

TEST(MachineFactors, ARowPaysTheProductOfItsFactorTables) {
    // p takes the first reel showing a member; F multiplies every reel's.
    Json j = test::tinyMachineJson();
    // Without "reels" the table p counts once, for the first reel that shows a member; "each"
    // makes F multiply for every reel that shows one.
    j["factors"] = Json::parse(R"({"p": {"values": {"A": 3, "B": 7}}, "F": {"values": {"W": 4, "A": 2}, "reels": "each"}})");
    // The last row gives no pays and so pays 0. It also catches lines that neither row above
    // matches, since every line needs a row.
    j["rows"] = Json::parse(R"([
        {"name": "two W", "when": "count(W) == 2", "pays": {"times": 5, "by": ["F"]}},
        {"name": "W and two symbols", "when": "count(W) == 1 and count({A, B}) == 2", "pays": {"times": 2, "by": ["p", "F"]}},
        {"name": "anything else", "when": "any"}])");
    const MachineData d = parseMachineData(j.dump(), "tiny.json");
    struct Case {
        const char* line;
        double s1, s2, s3;
        std::int64_t pays;
    };
    // Reel 1 shows W at 0 and A at 1; reel 2 W at both; reel 3 A at 0 and B at 1.
    for (const Case& c : std::vector<Case>{
             {"W W A: F of every reel", 0, 0, 0, 5 * 4 * 4 * 2},
             {"A W B: p of the first member, F of A and W", 1, 0, 1, 2 * 3 * (2 * 4)},
             {"A W A: p once, F of both A", 1, 0, 0, 2 * 3 * (2 * 4 * 2)},
             {"A - B: no row with factors", 1, 0.5, 1, 0},
         }) {
        SCOPED_TRACE(c.line);
        // Both evaluators must agree. For A W B, p takes A's 3 and ignores B's 7, and F gives 2
        // for A and 4 for W, with no factor for B: 2 x 3 x 8 = 48. In A - B the half stop shows no
        // W, so the line falls to the last row.
        EXPECT_EQ(evaluateByRows(d, c.s1, c.s2, c.s3).pays, c.pays);
        EXPECT_EQ(evaluate(d, c.s1, c.s2, c.s3).pays, c.pays);
    }
}

TEST_F(MachineFolder, RefusesAFileWhoseNameDiffers) {
    // The content is valid and calls itself "tiny", so the file name is the only thing that
    // disagrees.
    write("other.json", test::tinyMachineJson().dump());
    EXPECT_THROW((void)loadMachine("other", dir), MachineDataError);
}

TEST_F(MachineFolder, UnknownNamesAreNotLookedUpOutsideTheFolder) {
    write("tiny.json", test::tinyMachineJson().dump());
    EXPECT_THROW((void)loadMachine("machine99", dir), UnknownMachineError);
    // This path leads back to the tiny.json just written, so a plain file lookup would find it;
    // the name itself has to be refused. "Tiny" likewise would open the file where the file system
    // ignores case.
    EXPECT_THROW((void)loadMachine("../machines/tiny", dir), UnknownMachineError);
    EXPECT_THROW((void)loadMachine("Tiny", dir), UnknownMachineError);
    EXPECT_THROW((void)loadMachine("", dir), UnknownMachineError);
}

// Puts the variable back as it was, so other tests see the environment they started with.
class AssetDirEnv : public testing::Test {
protected:
    void SetUp() override {
        // Copies the text, because a later setenv may invalidate the pointer that getenv returned.
        if (const char* v = std::getenv("BRIGHTVAULT_ASSETS")) saved = v;
    }
    void TearDown() override {
        if (saved) ::setenv("BRIGHTVAULT_ASSETS", saved->c_str(), 1);
        else ::unsetenv("BRIGHTVAULT_ASSETS");
    }
    // Empty when the variable was not set, which differs from set to an empty string; TearDown
    // unsets it in the first case and restores the empty text in the second.
    std::optional<std::string> saved;
};

TEST_F(AssetDirEnv, OverridesTheBuiltInFolder) {
    ::setenv("BRIGHTVAULT_ASSETS", "/somewhere/else", 1);
    EXPECT_EQ(defaultAssetDir(), std::filesystem::path("/somewhere/else"));
    ::setenv("BRIGHTVAULT_ASSETS", "", 1);
    // An empty value counts as no override, so the folder built in as BV_ASSET_DIR is used, just
    // as when the variable is unset.
    EXPECT_EQ(defaultAssetDir(), std::filesystem::path(BV_ASSET_DIR));
    ::unsetenv("BRIGHTVAULT_ASSETS");
    EXPECT_EQ(defaultAssetDir(), std::filesystem::path(BV_ASSET_DIR));
}

}  // namespace
}  // namespace bv
