/*
 * Raises real signals at the test process to check that a QuitSignals object turns them into a
 * readable request while it lives and puts the earlier handler back when destroyed, then checks
 * that a driver script stops when its quit callback returns true.
 */
#include "app/quit_signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>

#include "driver/driver.h"
#include "session/session.h"
#include "runtime/virtual_wall_clock.h"

namespace bv {
namespace {

class QuitSignalsTest : public ::testing::TestWithParam<int> {};

TEST_P(QuitSignalsTest, TheSignalAsksForAQuitInsteadOfEndingTheProcess) {
    const int number = GetParam();
    struct sigaction before {};
    // A null new action makes sigaction only read the current handler, so nothing is changed here.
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

TEST(QuitSignalsInTheDriver, ARunStopsBetweenLinesOnceAQuitIsAsked) {
    SessionOptions options;
    options.inMemory = true;
    options.virtualClock = true;
    Session session(std::move(options));
    // The unchecked cast relies on virtualClock having been set above.
    DriverContext context{session.world(), static_cast<VirtualWallClock&>(session.clock()), {}, {}, {}};
    std::istringstream script("advance 1\nadvance 1\n");
    std::ostringstream out;
    int asked = 0;
    try {
        runScript(context, script, out, [&] { return ++asked > 1; });
        ADD_FAILURE() << "the run went on";
    } catch (const ScriptError& e) {
        EXPECT_EQ(std::string(e.what()), "line 2: stopped by a quit signal");
    }
    EXPECT_NEAR(session.world().time(), 1.0, 1e-9) << "the first line ran, the second did not";
}

}  // namespace
}  // namespace bv
