/*
 * Checks the conversion between a comma-separated text and a list of bets. parseLadder must return
 * the readable bets in their order and log one error for each non-empty piece it cannot read.
 * joinLadder goes the other way, and the last case feeds its text back through the parser.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/bet_ladder.h"

namespace bv {
namespace {

// Keeps the error texts in log order. The separate check on the size of the whole log shows that
// no line of another level was added.
std::vector<std::string> errorLines(const Log& log) {
    std::vector<std::string> out;
    for (const Log::Line& line : log.lines())
        if (line.level == LogLevel::Error) out.push_back(line.text);
    return out;
}

// Two messages for two failures: a piece that is not shaped like an int, and one that is but does
// not fit 32 bits, such as 2147483648, one above the largest.
const std::string kFormat = "Value in string was not an int. Input string ";
const std::string kRange = "Value in string was not an int. Value ";

// An empty piece is dropped silently, but one holding only a space is an error. "3.0" and "1e3"
// are refused although their values are whole.
TEST(BetLadder, ParsesPiecesAndSkipsTheBadOnes) {
    const struct {
        std::string text;
        std::vector<int> bets;
        std::vector<std::string> errors;
    } cases[] = {
        {"3,10,50,100,250,500,1000,10000,25000,50000,75000,100000",
         {3, 10, 50, 100, 250, 500, 1000, 10000, 25000, 50000, 75000, 100000},
         {}},
        {"3,,10", {3, 10}, {}},
        {",3,10,", {3, 10}, {}},
        {"", {}, {}},
        {",,,", {}, {}},
        {"3,x,10", {3, 10}, {kFormat + "'x' was not in a correct format."}},
        {" 10 ,+5,-5", {10, 5, -5}, {}},  // spaces around a piece and a sign are allowed
        {"2147483647,-2147483648", {2147483647, -2147483648}, {}},
        {"2147483648,1", {1}, {kRange + "'2147483648' was either too large or too small for a 32-bit int."}},
        {"-2147483649", {}, {kRange + "'-2147483649' was either too large or too small for a 32-bit int."}},
        {"3.0,1e3,0x10,10abc", {},
         {kFormat + "'3.0' was not in a correct format.", kFormat + "'1e3' was not in a correct format.",
          kFormat + "'0x10' was not in a correct format.", kFormat + "'10abc' was not in a correct format."}},
        {" ,+,-,+-5,++5,1 2", {},
         {kFormat + "' ' was not in a correct format.", kFormat + "'+' was not in a correct format.",
          kFormat + "'-' was not in a correct format.", kFormat + "'+-5' was not in a correct format.",
          kFormat + "'++5' was not in a correct format.", kFormat + "'1 2' was not in a correct format."}},
    };
    for (const auto& c : cases) {
        Log log;
        EXPECT_EQ(parseLadder(c.text, log), c.bets) << c.text;
        EXPECT_EQ(errorLines(log), c.errors) << c.text;
        EXPECT_EQ(log.lines().size(), c.errors.size());
    }
}

// The error line quotes only the start of the piece, so its length does not grow with the input,
// and the bets on both sides are kept.
TEST(BetLadder, AMegabytePieceIsSkippedWithAShortLine) {
    Log log;
    const std::string junk = "5," + std::string(std::size_t{1} << 20, 'z') + ",7";
    EXPECT_EQ(parseLadder(junk, log), (std::vector<int>{5, 7}));
    ASSERT_EQ(log.lines().size(), 1U);
    EXPECT_LT(log.lines()[0].text.size(), 200U);
    EXPECT_EQ(log.lines()[0].text.rfind(kFormat + "'zzz", 0), 0U);
}

TEST(BetLadder, JoinWritesPlainIntegersWithCommas) {
    EXPECT_EQ(joinLadder({}), "");
    EXPECT_EQ(joinLadder(std::vector<int>{3}), "3");
    EXPECT_EQ(joinLadder(std::vector<int>{-5, 0, 2147483647}), "-5,0,2147483647");
    const std::vector<int> first = {3, 10, 50, 100, 250, 500, 1000, 10000, 25000, 50000, 75000, 100000};
    const std::string text = joinLadder(first);
    EXPECT_EQ(text, "3,10,50,100,250,500,1000,10000,25000,50000,75000,100000");
    Log log;
    EXPECT_EQ(parseLadder(text, log), first);
}

}  // namespace
}  // namespace bv
