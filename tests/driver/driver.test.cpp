// The headless driver: every command on the demo scene, dump contents, and the errors that
// stop a script with its line number.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/command_line.h"
#include "driver/driver.h"
#include "runtime/audio.h"
#include "runtime/memory_settings_store.h"
#include "runtime/sqlite_settings_store.h"
#include "runtime/virtual_wall_clock.h"
#include "runtime/world.h"

namespace bv::test {
namespace {

// Holds what one run in this process leaves behind: its exit status and the text of its two output
// streams.
struct Run {
    int status;
    std::string out, err;
    // Parses standard output line by line, one dump to a line. nlohmann's parse throws on a line
    // that is not JSON, so any stray text there fails the test that calls this.
    std::vector<nlohmann::json> dumps() const {
        std::vector<nlohmann::json> v;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) v.push_back(nlohmann::json::parse(line));
        return v;
    }
};

// Writes the text to a script file and runs it headless through runCommand, inside the test's own
// process. The options in `extra` follow the script's path, so a test can add a store or a seed.
// Nothing is asserted here; callers check the status first, so that a failed run shows its error
// text.
Run runScriptText(const std::string& text, std::vector<std::string> extra = {}) {
    // CTest runs each case in a process of its own, side by side: name the file after the case.
    static int counter = 0;
    // GoogleTest gives null here when no test is running, so this helper must be called from
    // within a test body.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name() + "_" + std::to_string(++counter);
    // Parameterized tests have slashes in their suite and case names, as in "Cases/DriverErrors"
    // and "StopWithTheLineNumberAndANonZeroStatus/badInt". Left in, each slash would name a folder
    // that does not exist and the script could not be written.
    for (char& c : name)
        if (c == '/') c = '_';
    const auto path = std::filesystem::path(::testing::TempDir()) / ("driver_" + name + ".script");
    // The stream is a temporary, destroyed at the end of this statement, so the script is flushed
    // and closed before runCommand reads it.
    std::ofstream(path) << text;
    std::vector<std::string> args{"--headless", "--script", path.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out, err;
    const int status = runCommand(args, out, err);
    return {status, out.str(), err.str()};
}

// A store the game cannot use is refused before the run: the status is 1, the message names
// the file and the reason, and the file is as it was.
TEST(Driver, AStoreThatCannotBeUsedStopsTheRunAndIsLeftAsItWas) {
    // The process id keeps test processes running side by side from sharing this store.
    const auto store = std::filesystem::path(::testing::TempDir()) /
                       ("refused_" + std::to_string(::getpid()) + ".sqlite3");
    // Reads the file afresh at each call, in binary, so that two snapshots can be compared byte
    // for byte.
    const auto bytes = [&] {
        std::ifstream in(store, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    };
    struct Case {
        const char* what;
        // Run on the finished store to alter it; when empty, the file's bytes are garbled instead.
        std::string sql;
        const char* says;
    };
    const std::vector<Case> cases{
        {"a garbled key", "", "is damaged; SQLite reports: "},
        {"a newer layout", "PRAGMA user_version = 99", "written by a newer version of the game"},
    };
    // Each case makes a good store with a first run, spoils it, takes a snapshot and then expects
    // a second run to refuse it. Removing the file first keeps one case's damage out of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(store);
        ASSERT_EQ(runScriptText("store text balanceDouble 777\nstore int levelNumber 3\n", {"--store", store.string()}).status,
                  0);
        if (c.sql.empty()) {
            std::string b = bytes();
            // The 13 letters of the key give way to 13 others, so the file's length and all
            // offsets in it stay the same. The search starts at byte 4096, past the database
            // header at the front of the file. Were the key not found, replace would throw and the
            // case would fail rather than test an undamaged store.
            b.replace(b.find("balanceDouble", 4096), 13, "zzzzzzzzzzzzz");
            std::ofstream(store, std::ios::binary | std::ios::trunc) << b;
        } else {
            // The version is changed through SQLite itself, on a connection closed before the
            // snapshot, so this connection is not what keeps the store from being used.
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(db, c.sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        // Taken after the damage: what must survive is the spoiled file, not the good one that the
        // first run wrote.
        const std::string before = bytes();
        const auto r = runScriptText("scene splash\nadvance 4\ndump store\n", {"--store", store.string()});
        EXPECT_EQ(r.status, 1);
        // The script ends with a dump, so empty output shows that the run was refused before the
        // script got that far.
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(store.string()), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // Compared inside EXPECT_TRUE so that a failure prints the short message and not two whole
        // binary files.
        EXPECT_TRUE(bytes() == before) << "the file changed";
    }
    std::filesystem::remove(store);
}

// Only the advance moves the clock; the taps take no time. Of the three taps one counts, which the
// press count, the log and the list of interactable objects each confirm.
TEST(Driver, TapsAdvancesAndDumpsTheDemoScene) {
    const auto r = runScriptText(
        "scene demo\n"
        "tap countPress   # counts\n"
        "tap hiddenButton # hidden: ignored\n"
        "tap nobody       # no such button: ignored\n"
        "advance 2.5\n"
        "dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto d = r.dumps();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_DOUBLE_EQ(d[0]["t"].get<double>(), 2.5);
    EXPECT_EQ(d[0]["scene"], "demo");
    EXPECT_EQ(d[0]["texts"]["pressText"], "Pressed 1");
    // The text counts whole seconds: at 2.5 s it has ticked at 1 and 2, and the half second left
    // over does not show.
    EXPECT_EQ(d[0]["texts"]["tickText"], "2 s");
    EXPECT_EQ(d[0]["log"], (nlohmann::json{"demo started", "press 1"}));
    EXPECT_EQ(d[0]["interactable"], (nlohmann::json{"countPress"}));
    const auto shown = d[0]["shown"];
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "hiddenButton"), 0);
}

// An int is dumped as a JSON number and a text as a JSON string, even when the text is all digits
// like 1234567.
TEST(Driver, StoreWritesAndDumpShowsEveryKeyWithItsType) {
    const auto r = runScriptText(
        "store int levelNumber 7\n"
        "store text balanceDouble 1234567\n"
        "store text note two words  and more \n"
        "dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto store = r.dumps()[0]["store"];
    EXPECT_EQ(store["levelNumber"], 7);
    EXPECT_EQ(store["balanceDouble"], "1234567");
    // A text value runs to the end of its line: the two spaces inside it are kept and the one at
    // its end is dropped.
    EXPECT_EQ(store["note"], "two words  and more");
}

// The first dump uses up "demo started", so the second shows just the press made between them and
// the third has nothing left to list.
TEST(Driver, LogAndSoundsListOnlyWhatCameSinceThePreviousDump) {
    const auto r = runScriptText("scene demo\ndump\ntap countPress\ndump\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto d = r.dumps();
    EXPECT_EQ(d[1]["log"], (nlohmann::json{"press 1"}));
    EXPECT_TRUE(d[2]["log"].empty());
}

// Printing a log uses up its lines, while a dump that leaves the log out does not. The fields are
// asked for as "texts t", against their usual order.
TEST(Driver, DumpWithFieldsPrintsOnlyThoseInTheUsualOrderAndKeepsTheRestForLater) {
    const auto r = runScriptText("scene demo\ntap countPress\ndump texts t\ndump log\ndump log sounds\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto d = r.dumps();
    ASSERT_EQ(d.size(), 3u);
    std::vector<std::string> keys;
    for (const auto& [key, value] : d[0].items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"t", "texts"}));
    EXPECT_EQ(d[0]["texts"]["pressText"], "Pressed 1");
    // The first dump did not print the log, so its lines wait for the next dump that does.
    EXPECT_EQ(d[1], (nlohmann::json{{"log", {"demo started", "press 1"}}}));
    // The dump before this one took the lines. A field that was asked for is still printed when it
    // has nothing to show, as an empty array.
    EXPECT_EQ(d[2], (nlohmann::json{{"log", nlohmann::json::array()}, {"sounds", nlohmann::json::array()}}));
}

// After the tap on exitGame neither remaining line runs: the dump adds no line of its own, and
// "fly away", an unknown command that would give status 2, leaves the status at 0.
TEST(Driver, TheRunEndsWhenTheGameQuitsWithALastLineSayingSo) {
    const auto r = runScriptText("scene machine2\nkey back\ntap exitGame\ndump\nfly away\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto d = r.dumps();
    ASSERT_EQ(d.size(), 1u) << r.out;
    EXPECT_EQ(d[0]["quit"], "the game quit");
}

TEST(CommandLine, HelpAndVersionPrintToStandardOutputAndSucceed) {
    const std::pair<const char*, const char*> cases[] = {{"--help", "usage:"}, {"-h", "usage:"}, {"--version", "brightvault "}};
    for (auto [arg, start] : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(runCommand({arg}, out, err), 0) << arg;
        // With a start position of 0, rfind can match nowhere but at the beginning, which makes
        // this a test for a prefix.
        EXPECT_EQ(out.str().rfind(start, 0), 0u) << arg << ": " << out.str();
        EXPECT_EQ(err.str(), "") << arg;
    }
}

// Without a display the game names a headless run to do instead: this executable's path
// and the shipped example session, both as they can be typed from here, and that run plays.
TEST(CommandLine, WithoutADisplayItSuggestsARunnableHeadlessSession) {
    // The values are copied because a pointer from getenv may not outlive the unsetenv below. An
    // optional keeps a variable that was not set apart from one set to an empty text, so each is
    // put back as it was.
    std::optional<std::string> display, wayland;
    if (const char* d = std::getenv("DISPLAY")) display = d;
    if (const char* w = std::getenv("WAYLAND_DISPLAY")) wayland = w;
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    std::ostringstream out, err;
    const int status = runCommand({}, out, err);
    // Restored before the first assertion, since a failing ASSERT returns at once and would leave
    // the process without its display.
    if (display) ::setenv("DISPLAY", display->c_str(), 1);
    if (wayland) ::setenv("WAYLAND_DISPLAY", wayland->c_str(), 1);
    EXPECT_EQ(status, 1);
    const std::string text = err.str();
    // The suggested command stands on a line indented by two spaces; adding 3 skips the line break
    // and the indent.
    const auto at = text.find("\n  ");
    ASSERT_NE(at, std::string::npos) << text;
    // The stream holds everything from the command to the end of the message, so the count of four
    // words below also requires that nothing follows the command.
    std::istringstream line(text.substr(at + 3));
    std::vector<std::string> words;
    for (std::string w; line >> w;) words.push_back(w);
    ASSERT_EQ(words.size(), 4u) << text;
    EXPECT_TRUE(std::filesystem::is_regular_file(words[0])) << words[0];
    EXPECT_EQ(words[1], "--headless");
    EXPECT_EQ(std::filesystem::path(words[3]).filename(), "first_session.script");
    std::ostringstream playOut, playErr;
    // The first word is the executable's path, which runCommand does not take among its arguments,
    // so the suggestion is played from its second word on.
    EXPECT_EQ(runCommand({words.begin() + 1, words.end()}, playOut, playErr), 0) << playErr.str();
    EXPECT_NE(playOut.str().find("\"scene\":\"machine2\""), std::string::npos) << playOut.str();
}

// The driver's finger presses where a pointer would and lets go where the script says: over
// the button it pressed that is a click, anywhere else the press is cancelled.
TEST(Driver, APressClicksOnlyWhenLetGoOverItsButton) {
    struct Case {
        const char* what;
        const char* lines;
        // The bet is 3 when the machine opens; a click on betOneBtn raises it to 10, so "3" means
        // that no such click was taken.
        const char* betText;
        const char* balance;  ///< a spin took 3 when it is below 1,000
    };
    const Case cases[] = {
        {"a tap", "tap betOneBtn\n", "10", "1000"},
        {"pressed and let go over it", "press betOneBtn\nrelease betOneBtn\n", "10", "1000"},
        {"dragged onto another button", "press betOneBtn\nrelease betMaxBtn\n", "3", "1000"},
        {"dragged away from every button", "press betOneBtn\nrelease\n", "3", "1000"},
        {"a release with nothing pressed", "release betOneBtn\nrelease\n", "3", "1000"},
        {"the spin button dragged away: no spin, and the hold ends", "press spinBtn\nrelease\nadvance 2\n", "3",
         "1000"},
        {"the spin button let go over it", "press spinBtn\nrelease spinBtn\nadvance 2\n", "3", "997"},
        // Under the menu a finger cannot reach it; pressed by name it still answers.
        {"pressed by name under the menu", "tap openMenu\ndirect tap betOneBtn\n", "10", "1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The balance is stored before the scene opens, so the machine starts from 1,000 credits.
        // Each case is a run of its own on that start, and the final dump shows the bet and the
        // balance its presses left.
        const auto r = runScriptText(std::string("store text balanceDouble 1000\nscene machine2\n") + c.lines +
                                     "dump store texts\n");
        ASSERT_EQ(r.status, 0) << r.err;
        const auto d = r.dumps();
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0]["texts"]["betText"], c.betText);
        EXPECT_EQ(d[0]["store"]["balanceDouble"], c.balance);
    }
}

// Builds a small tree by hand, without a script, and calls dumpState on it directly.
TEST(DumpState, ATextWhoseNameRepeatsIsToldApartByItsPath) {
    MemorySettingsStore store;
    VirtualWallClock clock;
    RecordingAudioDevice audio;
    World world(store, clock, audio);
    auto text = [](GameObject& o, const char* t) { o.addText().text = t; };
    GameObject& machine = world.createRoot("machine");
    text(machine.addChild("creditText"), "1,000");
    GameObject& panel = machine.addChild("plinko");
    text(panel.addChild("creditText"), "990");
    text(panel.addChild("title"), "PLINKO");
    GameObject& row = panel.addChild("row");
    text(row.addChild("label"), "2x");
    text(row.addChild("label"), "1x");
    text(panel.addChild("hidden"), "never");
    // An inactive object's text must not be dumped. The comparison below covers the whole set of
    // texts, so an extra "hidden" entry would fail it.
    panel.child("hidden")->setActive(false);
    const auto d = nlohmann::json::parse(dumpState(world, {"texts"}));
    // "title" occurs once and keeps its bare name. "creditText" occurs under both the machine and
    // the panel, so both are listed by path. The two labels share even their path, so the second
    // gets "[2]" while the first stays unnumbered.
    EXPECT_EQ(d["texts"], (nlohmann::json{{"machine/creditText", "1,000"},
                                           {"machine/plinko/creditText", "990"},
                                           {"title", "PLINKO"},
                                           {"machine/plinko/row/label", "2x"},
                                           {"machine/plinko/row/label[2]", "1x"}}));
}

// A hold is one press however long it lasts, and its 1.5 s pass on the game's clock without a
// separate advance.
TEST(Driver, HoldPressesWaitsAndReleases) {
    const auto r = runScriptText("scene demo\nhold countPress 1.5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto d = r.dumps()[0];
    EXPECT_DOUBLE_EQ(d["t"].get<double>(), 1.5);
    EXPECT_EQ(d["texts"]["pressText"], "Pressed 1");
}

TEST(Driver, FramesRunsEachLengthGivenInOrder) {
    // Uneven lengths, as a window runs them. The tick due at 1 s runs in the frame that ends
    // at 1.5 s and waits its next second from there: by 2 s of 1/60 s frames it would read 2.
    const auto r = runScriptText("scene demo\nframes 2x0.75 0.5 1e-06 0\ndump t texts\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto d = r.dumps()[0];
    // 2 x 0.75 + 0.5 + 0.000001 + 0 = 2.000001. The tiny length shows that exponent notation is
    // read, and the last one that a frame of no length is accepted.
    EXPECT_DOUBLE_EQ(d["t"].get<double>(), 2.000001);
    EXPECT_EQ(d["texts"]["tickText"], "1 s");
}

// Checks only that the commands are taken, at the edges of their ranges. In much of Europe the
// clocks go forward on that date and skip 02:30, and the second seed is 2^64 - 1, the largest that
// fits. The keys and the focus changes come with no scene opened by the script.
TEST(Driver, ClockAndRigAreAccepted) {
    const auto r = runScriptText(
        "clock 2026-03-29T02:30:00\nseed 42\nseed 18446744073709551615\nrig 1 2 3\nkey back\nfocus lost\nfocus gained\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

// The same run whichever way its options are written.
TEST(CommandLine, AValueAfterAnEqualsSignIsTheValueAfterTheOption) {
    // The seed fixes the spin's outcome, so both runs must print the same balance and their
    // outputs can be compared whole.
    const std::string spin = "scene machine2\ntap spinBtn\nadvance 6\ndump store\n";
    const auto plain = runScriptText(spin, {"--seed", "7"});
    const auto equals = runScriptText(spin, {"--seed=7"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(equals.status, 0) << equals.err;
    EXPECT_EQ(equals.out, plain.out);
}

TEST(Driver, SeedOnTheCommandLineMustBeAWholeNumber) {
    const auto r = runScriptText("dump\n", {"--seed", "x1"});
    // Status 2 stands for a command line or a script that is wrong, and 1 for a run refused for
    // its store or for want of a display.
    EXPECT_EQ(r.status, 2);
}

// One refused command line. The name becomes part of the GoogleTest case name, so it must be
// unique and made of letters, digits and underscores; the message is a part of the expected error
// text, not the whole.
struct BadCommandLine {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

class CommandLineErrors : public ::testing::TestWithParam<BadCommandLine> {};

// Passes the arguments straight to runCommand, with no script file written first, so a case that
// needs a script names one itself.
TEST_P(CommandLineErrors, AreRefusedWithAReasonAndStatus2) {
    std::ostringstream out, err;
    EXPECT_EQ(runCommand(GetParam().args, out, err), 2);
    EXPECT_NE(err.str().find(GetParam().message), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
}

// The first case brings a script that exists, so the seed is left as its fault. The negative seed
// brings none and still expects the message about the seed, so a bad value must be reported ahead
// of the missing script. Where a path follows BV_TEST_SCRIPTS, the compiler joins the two literals
// into one.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineErrors,
    ::testing::Values(
        // One past the largest 64-bit seed, which once became that largest seed silently.
        BadCommandLine{"seedBeyond64Bits", {"--headless", "--script", BV_TEST_SCRIPTS "/demo_scene.script", "--seed", "18446744073709551616"}, "from 0 to 18446744073709551615"},
        BadCommandLine{"negativeSeed", {"--headless", "--seed", "-1"}, "from 0 to 18446744073709551615"},
        // A device would feed the run for ever; a folder holds no lines.
        BadCommandLine{"scriptDevice", {"--headless", "--script", "/dev/zero"}, "not a regular file"},
        BadCommandLine{"scriptFolder", {"--headless", "--script", BV_TEST_SCRIPTS}, "not a regular file"},
        BadCommandLine{"scriptMissing", {"--headless", "--script", BV_TEST_SCRIPTS "/no such.script"}, "cannot read the script"},
        BadCommandLine{"scriptWithoutAPath", {"--headless", "--script"}, "--script needs a value"},
        BadCommandLine{"unknownOption", {"--headles"}, "unknown argument \"--headles\""},
        BadCommandLine{"unknownShortOption", {"-q"}, "unknown argument \"-q\""},
        BadCommandLine{"strayWord", {"--headless", "machine2"}, "unknown argument \"machine2\""},
        BadCommandLine{"flagWithAValue", {"--headless=yes"}, "--headless takes no value"},
        BadCommandLine{"sizeWithoutAHeight", {"--headless", "--size", "540"}, "--size takes WIDTHxHEIGHT"},
        BadCommandLine{"sizeTooSmall", {"--headless", "--size=8x8"}, "--size takes WIDTHxHEIGHT"},
        BadCommandLine{"headlessWithoutAScript", {"--headless"}, "--headless needs --script FILE"},
        BadCommandLine{"screenshotsWithoutHeadless", {"--screenshots", "shots"}, "go with --headless"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Driver, ASecondRunOnAStoreInUseStopsAndSaysWhy) {
    const auto store = std::filesystem::path(::testing::TempDir()) / "driver_store_in_use.sqlite3";
    std::filesystem::remove(store);
    // Stays open until the test ends and so plays the part of the game already running; the run
    // below must find the store held.
    SqliteSettingsStore running(store);
    const auto r = runScriptText("dump\n", {"--store", store.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("already running"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

TEST(Driver, BytesThatAreNotUtf8InAStoredTextDoNotStopTheDumps) {
    // The byte e9 opens a longer UTF-8 sequence that the space after it breaks off, and ff occurs
    // nowhere in UTF-8. By default nlohmann's serializer throws on such bytes. The second dump
    // shows that the first did not end the run.
    const auto r = runScriptText("store text name caf\xe9 \xff\ndump\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto dumps = r.dumps();
    ASSERT_EQ(dumps.size(), 2U);
    EXPECT_EQ(dumps[0]["store"]["name"], "caf\xEF\xBF\xBD \xEF\xBF\xBD");  // each bad byte shown as U+FFFD
}

struct BadLine {
    const char* name;
    const char* script;
    int line;
    const char* message;
};

class DriverErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(DriverErrors, StopWithTheLineNumberAndANonZeroStatus) {
    const auto r = runScriptText(GetParam().script);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line " + std::to_string(GetParam().line) + ": "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

// The largest wait, 604,800 seconds, is seven days. In "framesEndless" each length is below that,
// but 2 x 400,000 comes to 800,000. In "framesCountless" the lengths add up to nothing, so it
// takes a limit on the count itself to refuse it. For the buttons under a popup the line is that
// of the tap or hold, not of the command that opened the popup.
INSTANTIATE_TEST_SUITE_P(
    Cases, DriverErrors,
    ::testing::Values(BadLine{"unknownCommand", "# comment\n\nfly away\n", 3, "unknown command \"fly\""},
                      BadLine{"missingArgument", "advance\n", 1, "usage: advance SECONDS"},
                      BadLine{"badNumber", "dump\nadvance 1.5s\n", 2, "not a number of seconds"},
                      BadLine{"negativeTime", "advance -1\n", 1, "not a number of seconds"},
                      BadLine{"badInt", "store int k 12x\n", 1, "not a whole number"},
                      BadLine{"intOverflow", "store int k 99999999999\n", 1, "32-bit"},
                      BadLine{"badStoreType", "store real k 1\n", 1, "int or text"},
                      BadLine{"badRig", "rig 1 two\n", 1, "not a whole number"},
                      BadLine{"unknownScene", "scene nowhere\n", 1, "no scene named \"nowhere\""},
                      BadLine{"badClock", "clock 2026-02-30T10:00:00\n", 1, "not a local time"},
                      BadLine{"badClockShape", "clock tomorrow\n", 1, "not a local time"},
                      BadLine{"clockYearZero", "clock 0000-01-01T00:00:00\n", 1, "not a local time"},
                      BadLine{"clockNegativeYear", "clock -001-06-01T12:00:00\n", 1, "not a local time"},
                      BadLine{"badKey", "key enter\n", 1, "back"},
                      BadLine{"badFocus", "focus maybe\n", 1, "lost or gained"},
                      BadLine{"badAdKind", "ad fill popup\n", 1, "banner, interstitial or video"},
                      BadLine{"unknownDumpField", "dump t now\n", 1, "dump has no field \"now\""},
                      BadLine{"shotPath", "shot ../x\n", 1, "plain file name"},
                      // Waits no run can reach are refused, not run for ever.
                      BadLine{"endlessWait", "advance 1e300\n", 1, "at most 604800 seconds"},
                      BadLine{"endlessHold", "scene demo\nhold countPress 604801\n", 2, "at most 604800 seconds"},
                      BadLine{"seedBeyond64Bits", "seed 18446744073709551616\n", 1, "not a whole number"},
                      BadLine{"framesWithout", "frames\n", 1, "usage: frames"},
                      BadLine{"framesBadLength", "frames 0.1 1.5s\n", 1, "not a number of seconds"},
                      BadLine{"framesNegative", "frames -0.1\n", 1, "not a number of seconds"},
                      BadLine{"framesNoCount", "frames 0x0.1\n", 1, "a frame count is at least 1"},
                      BadLine{"framesBadCount", "frames ax0.1\n", 1, "not a whole number"},
                      BadLine{"framesEndless", "frames 2x400000\n", 1, "at most"},
                      BadLine{"framesCountless", "frames 40000000x0\n", 1, "at most"},
                      // A finger cannot reach a button under an open popup: the tap is refused.
                      BadLine{"tapUnderTheMenu", "scene machine2\ntap openMenu\ntap spinBtn\n", 3,
                              "\"spinBtn\" lies under the open \"menu\""},
                      BadLine{"holdUnderTheRatePage", "scene machine2\nkey back\nhold spinBtn 2\n", 3,
                              "\"spinBtn\" lies under the open \"ratePage\""},
                      BadLine{"directWithoutAVerb", "scene machine2\ndirect spinBtn\n", 2, "usage: direct"},
                      BadLine{"directOtherVerb", "scene machine2\ndirect hold spinBtn\n", 2, "tap, press or release"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace bv::test
