// The log's promise to callers that skip building a line nobody keeps: wants() is true exactly
// when write() keeps the line (echoing aside), for every level and setting.
#include <gtest/gtest.h>

#include <string>

#include "runtime/log.h"

namespace bv::test {
namespace {

struct Setting {
    const char* name;
    bool capture;
    bool keepDebug;
};

class LogWants : public ::testing::TestWithParam<Setting> {};

TEST_P(LogWants, AgreesWithWhatWriteKeeps) {
    const Setting s = GetParam();
    for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        Log log;
        log.capture(s.capture);
        log.keepDebug(s.keepDebug);
        const bool wanted = log.wants(level);
        log.write(level, "line");
        EXPECT_EQ(wanted, log.lines().size() == 1) << "level " << static_cast<int>(level);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, LogWants,
                         ::testing::Values(Setting{"Kept", true, false}, Setting{"KeptWithDebug", true, true},
                                           Setting{"Off", false, false}, Setting{"OffWithDebug", false, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(LogWants, AnEchoedLevelIsWantedWithCaptureOff) {
    Log log;
    log.capture(false);
    log.echoFrom(LogLevel::Error);
    EXPECT_TRUE(log.wants(LogLevel::Error));
    EXPECT_FALSE(log.wants(LogLevel::Warning));
}

}  // namespace
}  // namespace bv::test
