#include "app/quit_signals.h"

#include <gtest/gtest.h>

#include <csignal>

namespace bv {
namespace {

class QuitSignalsTest : public ::testing::TestWithParam<int> {};

TEST_P(QuitSignalsTest, TheSignalAsksForAQuitInsteadOfEndingTheProcess) {
    const int number = GetParam();
    struct sigaction before {};
    sigaction(number, nullptr, &before);
    {
        const QuitSignals signals;
        EXPECT_FALSE(signals.requested());
        ASSERT_EQ(::raise(number), 0);  // the process lives on
        EXPECT_TRUE(signals.requested());
        EXPECT_EQ(signals.signal(), number);
    }
    struct sigaction after {};
    sigaction(number, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler) << "the earlier handler is back";
    EXPECT_FALSE(QuitSignals().requested()) << "a new watch starts afresh";
}

INSTANTIATE_TEST_SUITE_P(HangupTerminateInterrupt, QuitSignalsTest, ::testing::Values(SIGHUP, SIGTERM, SIGINT));

}  // namespace
}  // namespace bv
