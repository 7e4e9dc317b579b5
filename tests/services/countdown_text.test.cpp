/*
 * Checks minutesSeconds by table: fractions are cut, so 59.9 gives 00:59, minutes run past 59, and
 * negative or NaN input gives 00:00.
 */
#include "services/countdown_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bv {
namespace {

TEST(MinutesSeconds, PadsBothPartsToTwoDigits) {
    const std::pair<double, const char*> cases[] = {
        {600, "10:00"}, {599, "09:59"}, {61, "01:01"}, {59.9, "00:59"}, {1, "00:01"},
        {0, "00:00"},   {-1, "00:00"},  {3600, "60:00"}, {std::nan(""), "00:00"},
    };
    for (auto [seconds, text] : cases) EXPECT_EQ(minutesSeconds(seconds), text) << seconds;
}

}  // namespace
}  // namespace bv
