/*
 * Checks which texts quitAfterSeconds accepts: the whole text must be one finite number of zero or
 * more, so "0" is kept while "6s", " 6" and "1e999" give no value.
 */
#include "app/window_settings.h"

#include <gtest/gtest.h>

#include <optional>

namespace bv {
namespace {

TEST(QuitAfterSetting, TakesFiniteSecondsOfZeroOrMoreOnly) {
    struct Case {
        const char* text;
        std::optional<double> seconds;
    };
    const Case cases[] = {
        {"6", 6},          {"2.5", 2.5},      {"0", 0},          {"nan", std::nullopt}, {"NaN", std::nullopt},
        {"inf", std::nullopt}, {"-1", std::nullopt}, {"1e999", std::nullopt}, {"6s", std::nullopt},
        {" 6", std::nullopt},  {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(quitAfterSeconds(c.text), c.seconds) << c.text;
}

}  // namespace
}  // namespace bv
