/*
 * Checks formatN0, which rounds a double to a whole number and writes it with a comma between
 * groups of three digits. The cases cover the grouping, the rounding of halves and the values at
 * the far ends of a double.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "player/number_format.h"

namespace bv {
namespace {

// The minus sign is not counted as a digit, so -123456789 gets no comma straight after it.
TEST(PlayerNumberFormat, GroupsDigitsInThrees) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {7.0, "7"},
        {999.0, "999"},
        {1000.0, "1,000"},
        {50000.0, "50,000"},
        {1234567.0, "1,234,567"},
        {-40.0, "-40"},
        {-1000.0, "-1,000"},
        {-123456789.0, "-123,456,789"},
        {4294967296.0, "4,294,967,296"},
        {999999999999999.0, "999,999,999,999,999"},  // the largest read from its integer
        {1e15, "1,000,000,000,000,000"},             // the smallest printed from the double
        {9007199254740992.0, "9,007,199,254,740,992"},  // 2^53
        {9007199254740994.0, "9,007,199,254,740,994"},  // 2^53 + 2: exact digits, no float
        {1e20, "100,000,000,000,000,000,000"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatN0(c.value), c.text) << c.value;
}

// Rounding half to even would give 2 for 2.5. Rounding comes before grouping, so 999.5 gains a
// digit and a comma, and -0.4 becomes 0 without a sign. Adding 0.5 and rounding down would fail
// for 0.49999999999999994, as that sum is 1 in double arithmetic.
TEST(PlayerNumberFormat, RoundsHalvesAwayFromZero) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.5, "1"},      {1.5, "2"},     {2.5, "3"},        {-0.5, "-1"},       {-2.5, "-3"},
        {-0.4, "0"},     {0.4, "0"},     {999.5, "1,000"},  {-1234.5, "-1,235"}, {1234.49, "1,234"},
        {0.49999999999999994, "0"},  // the exact value is below one half
    };
    for (const auto& c : cases) EXPECT_EQ(formatN0(c.value), c.text) << c.value;
}

// 1e300 is stored as the nearest double, not as the exact power of ten, so its full digits are not
// all zeros after the first. Non-finite values become words here, while balanceText throws for
// them.
TEST(PlayerNumberFormat, HugeAndNonFiniteValues) {
    EXPECT_EQ(formatN0(1e300), "1,000,000,000,000,000,052,504,760,255,204,420,248,704,468,581,108,159,154,915,854,115,511,802,457,988,908,195,786,371,375,080,447,864,043,704,443,832,883,878,176,942,523,235,360,430,575,644,792,184,786,706,982,848,387,200,926,575,803,737,830,233,794,788,090,059,368,953,234,970,799,945,081,119,038,967,640,880,074,652,742,780,142,494,579,258,788,820,056,842,838,115,669,472,196,386,865,459,400,540,160");
    EXPECT_EQ(formatN0(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(formatN0(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(formatN0(-std::numeric_limits<double>::infinity()), "-Infinity");
}

}  // namespace
}  // namespace bv
