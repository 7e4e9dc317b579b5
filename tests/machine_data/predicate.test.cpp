/*
 * Tests the small condition language in which paytable rows are written. Predicate::parse turns a
 * text and a list of symbol names into a predicate, and test() applies it to a line of three
 * symbols. One table covers what conditions mean, another which column and words a PredicateError
 * carries, and a third how deep a condition may nest. The SymbolId constants must equal the
 * positions in kSymbols, since the texts use the names and the lines use the numbers.
 */
#include <gtest/gtest.h>

#include "machine_data/predicate.h"

namespace bv {
namespace {

// Symbol numbers: 0 blank, 1 W, 2 S1, 3 S2, 4 S3, 5 M.
const std::vector<std::string> kSymbols = {"blank", "W", "S1", "S2", "S3", "M"};
// NOLINTNEXTLINE(readability-identifier-naming): the paytable's own names for its symbols
constexpr SymbolId B = 0, W = 1, S1 = 2, S2 = 3, S3 = 4, M = 5;

struct Case {
    const char* text;
    SymbolLine line;
    bool expected;
};

class PredicateCase : public testing::TestWithParam<Case> {};

TEST_P(PredicateCase, Holds) {
    const Case& c = GetParam();
    EXPECT_EQ(Predicate::parse(c.text, kSymbols).test(c.line), c.expected) << c.text;
}

// Reels are numbered from 1 in the text, and an "on" list hides the other reels: "count(W on 1,2)
// == 1" fails for {S1, S2, W} because the W on reel 3 is not counted, leaving 0. For the
// precedence pair, {W, B, B} satisfies the first text through reel 1 alone, while the brackets in
// the second make reel 3 compulsory.
INSTANTIATE_TEST_SUITE_P(
    Language, PredicateCase,
    testing::Values(
        Case{"any", {B, B, B}, true},
        Case{"reels(W, W, M)", {W, W, M}, true},
        Case{"reels(W, W, M)", {W, M, W}, false},
        Case{"reels(any, {S1, S2}, blank)", {M, S2, B}, true},
        Case{"reels(any, {S1, S2}, blank)", {M, S3, B}, false},
        Case{"reel3 == M", {B, B, M}, true},
        Case{"reel1 != W", {W, B, M}, false},
        Case{"reel2 in {S1, S3}", {W, S3, M}, true},
        Case{"count(W) == 2", {W, S1, W}, true},
        Case{"count(W) == 2", {W, W, W}, false},
        Case{"count(W) >= 2", {W, W, W}, true},
        Case{"count(W) < 1", {S1, S1, S1}, true},
        Case{"count(blank) == 1", {W, B, W}, true},
        Case{"count(W on 1,2) == 1", {S1, S2, W}, false},
        Case{"count(W on 1,2) == 1", {S1, W, W}, true},
        Case{"count({S1, S2} on 1,3) != 2", {S1, S1, S2}, false},
        Case{"all in {S1, S2}", {S1, S2, S1}, true},
        Case{"all in {S1, S2}", {S1, S2, M}, false},
        Case{"all in {S1, S2} on 1,2", {S1, S2, M}, true},
        Case{"all equal", {S3, S3, S3}, true},
        Case{"all equal on 1,3", {S3, W, S3}, true},
        Case{"not all equal", {S3, S3, S2}, true},
        Case{"all different", {W, S1, S2}, true},
        Case{"all different", {W, S1, W}, false},
        Case{"all different on 1,2", {W, S1, W}, true},
        // "and" binds tighter than "or"
        Case{"reel1 == W or reel2 == W and reel3 == W", {W, B, B}, true},
        Case{"(reel1 == W or reel2 == W) and reel3 == W", {W, B, B}, false},
        Case{"not reel1 == W and reel2 == W", {S1, W, B}, true}));

// column is 1-based and points at the start of the offending piece. In "count(S9) == 1" the name
// S9 starts at 7. When the text ends too early it is one past the last character: 15 for the 14
// characters of "reel3 == M and", and 1 for an empty text.
struct BadText {
    const char* text;
    std::size_t column;
    const char* says;
};

class BadPredicate : public testing::TestWithParam<BadText> {};

TEST_P(BadPredicate, NamesTheColumn) {
    const BadText& c = GetParam();
    try {
        (void)Predicate::parse(c.text, kSymbols);
        // FAIL records the failure and returns, so a text that parses by mistake cannot pass
        // silently.
        FAIL() << c.text << " parsed";
    } catch (const PredicateError& e) {
        EXPECT_EQ(e.column(), c.column) << c.text << ": " << e.what();
        // Only a fragment of the message is searched for, so its other wording may change without
        // touching the table.
        EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
}

// "reel3 = K" is reported at the lone '=' in column 7, not at K, although K is not in kSymbols
// either.
INSTANTIATE_TEST_SUITE_P(
    Language, BadPredicate,
    testing::Values(BadText{"count(S9) == 1", 7, "unknown symbol 'S9'"},
                    BadText{"reels(W, W)", 11, "expected ','"},
                    BadText{"count(W) == 4", 13, "count from 0 to 3"},
                    BadText{"count(W on 4) == 1", 12, "reel number"},
                    BadText{"reel3 = K", 7, "unexpected character '='"},
                    BadText{"reel3 == M and", 15, "expected a condition at the end"},
                    BadText{"all near {W}", 5, "after 'all'"},
                    BadText{"reel1 == W W", 12, "unexpected 'W'"},
                    BadText{"reel4 == W", 1, "found 'reel4'"},
                    BadText{"", 1, "expected a condition"}));

std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// Parsing and evaluation recurse: nesting is bounded so that no text can exhaust the stack.
TEST(PredicateNesting, IsBoundedInEveryWayAConditionCanNest) {
    struct Deep {
        std::string text;
        bool parses;
    };
    // The inner condition takes a level itself, so 63 brackets reach the limit of 64 and 64
    // brackets exceed it. Chained "and" terms count in the same way, even without brackets. The
    // last case has 40 brackets and 40 "and"s and still parses, so the limit is not on their sum
    // of 80.
    const std::vector<Deep> cases{
        {repeated("(", 63) + "reel1 == W" + repeated(")", 63), true},
        {repeated("(", 64) + "reel1 == W" + repeated(")", 64), false},
        {repeated("(", 30000) + "reel1 == W" + repeated(")", 30000), false},
        {repeated("not not ", 31) + "reel1 == W", true},
        {repeated("not ", 30000) + "reel1 == W", false},
        {"reel1 == W" + repeated(" and any", 63), true},
        {"reel1 == W" + repeated(" and any", 64), false},
        {"reel1 == W" + repeated(" or reel2 == S3", 30000), false},
        {repeated("(any and ", 40) + "reel1 == W" + repeated(")", 40), true},
    };
    for (const Deep& c : cases) {
        // The longest texts run to hundreds of thousands of characters, so a failure shows the
        // first 40 and the length.
        const std::string shown = c.text.substr(0, 40) + "... (" + std::to_string(c.text.size()) + " characters)";
        if (c.parses) {
            const Predicate p = Predicate::parse(c.text, kSymbols);
            // Each text that parses still means "reel1 == W": "and any" adds nothing, and the 62
            // "not"s cancel in pairs. That is why one matching and one failing line serve for all
            // of them.
            EXPECT_TRUE(p.test({W, B, B})) << shown;
            EXPECT_FALSE(p.test({S1, B, B})) << shown;
        } else {
            try {
                (void)Predicate::parse(c.text, kSymbols);
                // Unlike FAIL, ADD_FAILURE does not return, so the remaining cases still run.
                ADD_FAILURE() << shown << " parsed";
            } catch (const PredicateError& e) {
                EXPECT_NE(std::string(e.what()).find("nests deeper than 64 levels"), std::string::npos) << e.what();
            }
        }
    }
}

// "blank" is reserved although it also stands in kSymbols as symbol 0, while an ordinary symbol
// name such as S1 is not.
TEST(PredicateWords, AreReservedForTheLanguage) {
    EXPECT_TRUE(Predicate::isReservedWord("count"));
    EXPECT_TRUE(Predicate::isReservedWord("blank"));
    EXPECT_FALSE(Predicate::isReservedWord("S1"));
}

}  // namespace
}  // namespace bv
