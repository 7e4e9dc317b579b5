/*
 * Runs the math commands in this process through runMathCommand and checks the exit status and
 * both output streams. Successful evaluations are compared with exact JSON text, while a table of
 * wrong arguments must each give status 2, a reason and no output. Other tests check that
 * different spellings of the same options agree and that machine files come from the folder named
 * by BRIGHTVAULT_ASSETS. Machine files that cannot be parsed give status 1, which keeps bad data
 * apart from bad input. The fixture clears that variable before a test and puts it back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <unistd.h>

#include "math_commands/math_command.h"
#include "machine_data/tiny_machine.h"

namespace bv {
namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Both streams are captured apart, so a test can tell an error message from a result.
Outcome math(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = runMathCommand(args, out, err);
    return {status, out.str(), err.str()};
}

// Every test here reads the shipped assets unless it points the variable elsewhere itself.
class MathCommand : public testing::Test {
protected:
    void SetUp() override {
        // Kept as a copy, because the pointer from getenv may not survive the change to the
        // environment below.
        if (const char* v = std::getenv("BRIGHTVAULT_ASSETS")) saved = v;
        ::unsetenv("BRIGHTVAULT_ASSETS");
    }
    // Runs after a failed test too, so tests that point the variable at a folder of their own need
    // not restore it.
    void TearDown() override {
        if (saved) ::setenv("BRIGHTVAULT_ASSETS", saved->c_str(), 1);
        else ::unsetenv("BRIGHTVAULT_ASSETS");
    }
    std::optional<std::string> saved;
};

// The whole line is compared, so key order, spacing and the final newline are all part of the
// promise. The win is pays times bet: 7500 x 3 = 22500.
TEST_F(MathCommand, EvalPrintsOneJsonObject) {
    const Outcome r = math({"eval", "machine2", "--bet", "3", "--", "1", "0", "6"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              R"({"machine":"machine2","stops":[1,0,6],"row":15,"pays":7500,"win":22500,"wheel":false,)"
              R"("coin":true,"overlay":true,"ids":[1,0,6],"highlight":[true,true,true]})"
              "\n");
    EXPECT_EQ(r.err, "");
}

// With no --bet the win equals the pays, 6 for both. The half stop keeps its fraction in "stops"
// while whole stops are written without one, and the third reel, which is not highlighted, has id
// 0.
TEST_F(MathCommand, EvalDefaultsToABetOfOneAndShowsHalfStops) {
    const Outcome r = math({"eval", "machine2", "--", "0", "3", "0.5"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              R"({"machine":"machine2","stops":[0,3,0.5],"row":27,"pays":6,"win":6,"wheel":false,)"
              R"("coin":false,"overlay":false,"ids":[0,3,0],"highlight":[true,true,false]})"
              "\n");
}

TEST_F(MathCommand, EvalReportsTheWheel) {
    // Also covers a leading "math" word, the --bet=10 form and stops without "--". The row itself
    // pays 0, so the win stays 0 at any bet and only the wheel flag tells that something was won.
    const Outcome r = math({"math", "eval", "machine2", "--bet=10", "3", "3", "7"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(R"("row":1,"pays":0,"win":0,"wheel":true)"), std::string::npos) << r.out;
}

// A 32-bit float would round the bet of 100000001 to 100000000 and give 750000000000; integer
// arithmetic gives 100000001 x 7500 = 750000007500.
TEST_F(MathCommand, WinsBeyondFloatPrecisionStayExact) {
    const Outcome r = math({"eval", "machine2", "--bet", "100000001", "--", "1", "0", "6"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(R"("win":750000007500)"), std::string::npos) << r.out;
}

// Arguments that must be refused, and a piece of the message that must name the reason.
struct BadArgs {
    std::vector<std::string> args;
    const char* says;
};

// Takes the parameter through WithParamInterface because MathCommand already derives from
// testing::Test; TestWithParam would bring in a second copy of that base.
class MathCommandBadInput : public MathCommand, public testing::WithParamInterface<BadArgs> {};

TEST_P(MathCommandBadInput, ExitsWithTwoAndSaysWhy) {
    const Outcome r = math(GetParam().args);
    EXPECT_EQ(r.status, 2);
    // Arguments are refused before anything is printed, so a script reading standard output never
    // gets half a result.
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
}

// Several cases sit just past a limit: 7.5 is a proper half step but lies above the strip's last
// stop of 7, and 257 threads is one too many. The largest 64-bit bet is itself a readable number;
// its win, 7500 times as much, is what does not fit. Options left without a value stand last in
// their lists, so that nothing follows which could be taken for it.
INSTANTIATE_TEST_SUITE_P(
    Eval, MathCommandBadInput,
    testing::Values(BadArgs{{"eval", "machine99", "--", "0", "0", "0"}, "unknown machine \"machine99\""},
                    BadArgs{{"eval", "../assets/machines/machine2", "--", "0", "0", "0"}, "no machine file ../assets/machines/machine2"},
                    BadArgs{{"eval", "machine2", "--", "0", "0"}, "expected 3 stops after the machine, found 2"},
                    BadArgs{{"eval", "machine2", "--", "0", "0", "0", "0"}, "expected 3 stops"},
                    BadArgs{{"eval"}, "name a machine"},
                    BadArgs{{"eval", "machine2", "--", "0", "0.3", "0"}, "stop 2 \"0.3\" is not a multiple of 0.5"},
                    BadArgs{{"eval", "machine2", "--", "0", "0", "7.5"}, "stop 3 \"7.5\" lies outside the strip (0 to 7)"},
                    BadArgs{{"eval", "machine2", "--", "-0.5", "0", "0"}, "stop 1 \"-0.5\" lies outside"},
                    BadArgs{{"eval", "machine2", "--", "x", "0", "0"}, "stop 1 \"x\" is not a number"},
                    BadArgs{{"eval", "machine2", "--", "nan", "0", "0"}, "is not a number"},
                    BadArgs{{"eval", "machine2", "--bet", "0", "--", "0", "0", "0"}, "bad bet \"0\""},
                    BadArgs{{"eval", "machine2", "--bet", "2.5", "--", "0", "0", "0"}, "bad bet \"2.5\""},
                    BadArgs{{"eval", "machine2", "--bet", "-3", "--", "0", "0", "0"}, "bad bet \"-3\""},
                    BadArgs{{"eval", "machine2", "--bet"}, "--bet needs a value"},
                    BadArgs{{"eval", "machine2", "--bet", "9223372036854775807", "--", "1", "0", "6"},
                            "does not fit in 64 bits"},
                    BadArgs{{"eval", "machine2", "--fast", "--", "0", "0", "0"}, "unknown option --fast"},
                    BadArgs{{"simulate", "machine2"}, "usage: brightvault math simulate"},
                    BadArgs{{"simulate", "machine2", "--spins", "0"}, "--spins takes a whole number of 1 or more"},
                    BadArgs{{"simulate", "machine99", "--spins", "10"}, "no machine scene named \"machine99\""},
                    BadArgs{{"simulate", "machine2", "--spins", "10", "--bet", "7"}, "one of the machine's bets"},
                    BadArgs{{"simulate", "machine2", "--spins", "10", "--plinko", "skip"}, "--plinko takes play or close"},
                    BadArgs{{"simulate", "machine2", "--spins", "10", "--plinko"}, "--plinko takes play or close"},
                    BadArgs{{"simulate", "machine2", "--spins", "10", "--format"}, "--format takes text or json"},
                    BadArgs{{"simulate", "machine2", "--spins"}, "--spins needs a value"},
                    BadArgs{{"simulate", "machine2", "machine3", "--spins", "10"}, "one machine at a time"},
                    BadArgs{{"simulate", "machine2", "--spins", "10", "--fast"}, "unknown option --fast"},
                    BadArgs{{"simulate", "machine2", "--spins", "10", "--threads", "257"}, "--threads takes at most 256"},
                    BadArgs{{"eval", "machine2", "-x", "--", "0", "0", "0"}, "unknown option -x"},
                    BadArgs{{"eval", "machine2", "0", "0"}, "expected 3 stops after the machine, found 2"},
                    BadArgs{{"par", "--all=1"}, "--all takes no value"},
                    BadArgs{{"par", "machine2", "--format", "xml"}, "the format is text, json or csv, not \"xml\""},
                    BadArgs{{"plinko", "--format"}, "usage: brightvault math plinko"},
                    BadArgs{{"plinko", "--format", "csv"}, "usage: brightvault math plinko"},
                    BadArgs{{"plinko", "extra"}, "usage: brightvault math plinko"},
                    BadArgs{{"guess"}, "unknown command \"guess\""},
                    BadArgs{{}, "usage:"}));

// A value after an equals sign, options before the machine or after it, a negative stop
// without "--": each is read as the plain form is.
TEST_F(MathCommand, EveryWayOfWritingTheSameOptionsGivesTheSameOutput) {
    // Each pair holds a plain form and another spelling of it. The --all pair gives --format
    // twice, and the later csv must win over text. The session and simulate pairs fix the seed,
    // since their random draws would otherwise differ between the two runs.
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> same{
        {{"eval", "machine2", "--bet", "3", "--", "0", "1", "2"}, {"eval", "--bet=3", "machine2", "0", "1", "2"}},
        {{"par", "machine2", "--bet", "2", "--format", "json"}, {"par", "--format=json", "--bet=2", "machine2"}},
        {{"par", "--all", "--format", "csv"}, {"par", "--format", "text", "--format", "csv", "--all"}},
        {{"session", "machine2", "--balance", "500", "--bet", "3", "--spins", "20", "--players", "30", "--seed", "4"},
         {"session", "--players=30", "--seed=4", "--spins=20", "--bet=3", "--balance=500", "machine2"}},
        {{"simulate", "machine2", "--spins", "6", "--seed", "2", "--format", "json"},
         {"simulate", "--format=json", "--seed=2", "--spins=6", "machine2"}},
    };
    // What a run took in time differs from run to run.
    const auto figures = [](const std::string& text) {
        // Drops lines that report time or speed and keeps the rest in order. "PerSecond" needs its
        // own test because the search is case-sensitive and "seconds" does not match it.
        std::istringstream in(text);
        std::string kept;
        for (std::string line; std::getline(in, line);)
            if (line.find("seconds") == std::string::npos && line.find("PerSecond") == std::string::npos &&
                line.rfind("Time   ", 0) != 0)
                kept += line + "\n";
        return kept;
    };
    for (const auto& [plain, other] : same) {
        const Outcome a = math(plain);
        const Outcome b = math(other);
        // A status of 0 is required of the plain form first; otherwise two runs failing in the
        // same way would count as equal.
        EXPECT_EQ(a.status, 0) << plain[0] << ": " << a.err;
        EXPECT_EQ(b.status, a.status) << other[0] << ": " << b.err;
        EXPECT_EQ(figures(b.out), figures(a.out)) << other[0];
    }
    // The leading minus must not make this an option, as it does for "-x". The message about stop
    // 1 shows that it was read as a number and then found outside the strip.
    const Outcome negative = math({"eval", "machine2", "-0.5", "0", "0"});
    EXPECT_NE(negative.err.find("stop 1 \"-0.5\" lies outside"), std::string::npos) << negative.err;
}

TEST_F(MathCommand, AssetFolderComesFromTheEnvironment) {
    // The process id keeps test processes running at the same time out of each other's folders.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bv-math-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "machines");
    std::ofstream(dir / "machines" / "tiny.json") << test::tinyMachineJson().dump();
    ::setenv("BRIGHTVAULT_ASSETS", dir.c_str(), 1);
    // The same -0.5 that machine2 refuses is accepted here, so the allowed range follows the
    // machine's data. The output need not repeat the stops as typed: -0.5 comes back as 0 and 1.5
    // as 1, while 0.5 stays.
    const Outcome tiny = math({"eval", "tiny", "--", "-0.5", "1.5", "0.5"});
    const Outcome flagship = math({"eval", "machine2", "--", "0", "0", "0"});
    // Both runs are finished by now, so the folder can go before the checks and is removed even
    // when one of them fails.
    std::filesystem::remove_all(dir);
    EXPECT_EQ(tiny.status, 0) << tiny.err;
    EXPECT_NE(tiny.out.find(R"("stops":[0,1,0.5],"row":1,"pays":10)"), std::string::npos) << tiny.out;
    EXPECT_EQ(flagship.status, 2);  // not in that folder
}

// The arguments are fine and the file exists, but its content cannot be parsed. That has to give
// status 1, not the 2 kept for wrong arguments.
TEST_F(MathCommand, BrokenMachineDataIsNotBadInput) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bv-math-broken-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "machines");
    std::ofstream(dir / "machines" / "tiny.json") << "{ not json";
    ::setenv("BRIGHTVAULT_ASSETS", dir.c_str(), 1);
    const Outcome r = math({"eval", "tiny", "--", "0", "0", "0"});
    std::filesystem::remove_all(dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("tiny.json: not valid JSON"), std::string::npos) << r.err;
}

// A number beyond a double in a machine file given by path is an error, not an abort.
TEST_F(MathCommand, ParOnAFileWithAnEndlessNumberSaysSo) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bv-math-endless-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // 1e999 follows the JSON grammar, but the largest double is about 1.8e308, so the parser
    // cannot store it.
    std::ofstream(dir / "machine9.json") << R"({"name": "machine9", "loopTop": 1e999})";
    // The file is named by its full path, so it needs no "machines" folder around it and the asset
    // variable stays unset.
    const Outcome r = math({"par", (dir / "machine9.json").string()});
    std::filesystem::remove_all(dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("machine9.json: not valid JSON: "), std::string::npos) << r.err;
    // The message has to quote the number itself, so that a reader can find it in the file.
    EXPECT_NE(r.err.find("1e999"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace bv
