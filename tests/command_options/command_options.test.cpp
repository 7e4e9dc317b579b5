/*
 * Parses short argument lists and compares what lands in the bound variables, or the text of the
 * fault that comes back. The tests share one helper that binds the same options each time, so the
 * table rows differ only in their arguments and expected results. Lists that parse are checked by
 * value, flag and leftover words. Lists that fail are checked by their exact fault text.
 */
#include "command_options/command_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace bv {
namespace {

// The options of a command like `math par`: two values, a flag, and the words.
struct Read {
    // Optional, so that an empty value can be told from none: "--bet=" must give an empty string,
    // while leaving the option out keeps nullopt.
    std::optional<std::string> bet, format;
    bool all = false;
    std::vector<std::string> words;
    std::optional<std::string> fault;  ///< the fault's text
};

// Binding comes before parsing, because parse is handed only the arguments and fills the fields of
// r through the earlier calls. When it returns no fault, r.fault stays unset.
Read read(const std::vector<std::string>& args) {
    Read r;
    CommandOptions o;
    o.value("--bet", r.bet);
    o.value("-f,--format", r.format);
    o.flag("--all", r.all);
    o.words(r.words);
    if (const auto fault = o.parse(args)) r.fault = fault->text();
    return r;
}

struct Case {
    const char* name;
    std::vector<std::string> args;
    std::optional<std::string> bet;
    bool all;
    std::vector<std::string> words;
};

class CommandOptionsRead : public testing::TestWithParam<Case> {};

TEST_P(CommandOptionsRead, TakesEachWordWhereItBelongs) {
    const Case& c = GetParam();
    const Read r = read(c.args);
    // A fault ends the test here, and its text is read only in that failing case, when the
    // optional holds one.
    ASSERT_EQ(r.fault, std::nullopt) << *r.fault;
    EXPECT_EQ(r.bet, c.bet);
    EXPECT_EQ(r.all, c.all);
    EXPECT_EQ(r.words, c.words);
}

// The row with "--" shows the cut: the marker itself is dropped, and "--all", "-x" and "--bet"
// after it stay words, so the flag remains false.
INSTANTIATE_TEST_SUITE_P(
    Forms, CommandOptionsRead,
    testing::Values(Case{"valueAfterTheOption", {"machine2", "--bet", "3"}, "3", false, {"machine2"}},
                    Case{"valueAfterAnEqualsSign", {"--bet=3", "machine2"}, "3", false, {"machine2"}},
                    Case{"emptyValueAfterAnEqualsSign", {"--bet=", "machine2"}, "", false, {"machine2"}},
                    Case{"negativeValue", {"--bet", "-3"}, "-3", false, {}},
                    Case{"optionLikeValue", {"--bet", "--all"}, "--all", false, {}},
                    Case{"lastOfARepeatedOption", {"--bet", "3", "--bet", "4"}, "4", false, {}},
                    Case{"flagAnywhere", {"a", "--all", "b"}, std::nullopt, true, {"a", "b"}},
                    Case{"negativeNumberIsAWord", {"m", "-0.5", "1"}, std::nullopt, false, {"m", "-0.5", "1"}},
                    Case{"afterTwoDashesEverythingIsAWord", {"m", "--", "--all", "-x", "--bet"}, std::nullopt, false,
                         {"m", "--all", "-x", "--bet"}},
                    Case{"oneDashIsAWord", {"-"}, std::nullopt, false, {"-"}},
                    Case{"emptyWord", {""}, std::nullopt, false, {""}}),
    [](const testing::TestParamInfo<Case>& p) { return p.param.name; });

// The format option is checked here because the rows of Case have no field for it.
TEST(CommandOptionsRead, ShortAndLongNamesFillTheSameValue) {
    EXPECT_EQ(read({"-f", "json"}).format, "json");
    EXPECT_EQ(read({"--format=csv"}).format, "csv");
}

struct Fault {
    const char* name;
    std::vector<std::string> args;
    const char* says;
};

class CommandOptionsFault : public testing::TestWithParam<Fault> {};

TEST_P(CommandOptionsFault, IsOneLineNamingTheOption) {
    const Read r = read(GetParam().args);
    // Must stop the test when no fault came back, as the next line dereferences the optional.
    ASSERT_NE(r.fault, std::nullopt);
    EXPECT_EQ(*r.fault, GetParam().says);
}

// A known option is reported by its long name, so "-f" alone yields "--format needs a value". An
// unknown one is repeated as typed, "=1" included.
INSTANTIATE_TEST_SUITE_P(
    Faults, CommandOptionsFault,
    testing::Values(Fault{"valueMissingAtTheEnd", {"machine2", "--bet"}, "--bet needs a value"},
                    Fault{"shortValueMissing", {"-f"}, "--format needs a value"},
                    Fault{"unknownLongOption", {"machine2", "--bets", "3"}, "unknown option --bets"},
                    Fault{"unknownOptionWithAValue", {"--fast=1"}, "unknown option --fast=1"},
                    Fault{"unknownShortOption", {"-x"}, "unknown option -x"},
                    Fault{"threeDashes", {"---bet", "3"}, "unknown option ---bet"},
                    Fault{"helpIsNotBuiltIn", {"--help"}, "unknown option --help"},
                    Fault{"flagGivenAValue", {"--all=3"}, "--all takes no value"},
                    Fault{"flagGivenFalse", {"--all=false"}, "--all takes no value"}),
    [](const testing::TestParamInfo<Fault>& p) { return p.param.name; });

}  // namespace
}  // namespace bv
