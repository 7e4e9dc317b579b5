// A game killed while a win is on the way: the next launch credits the win, once.
//
// Each case plays a driver script against a store file in a child process that then dies by
// SIGKILL with its session still open, as a crash would leave it. The parent relaunches
// (the start-up preparation) and compares the balance with a run of the same script that
// lived until every count had ended.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/driver.h"
#include "app/session.h"
#include "player/balance.h"
#include "player/store_preparation.h"
#include "runtime/log.h"
#include "runtime/sqlite_settings_store.h"
#include "runtime/virtual_wall_clock.h"
#include "support/temp_folder.h"

namespace bv {
namespace {

namespace fs = std::filesystem;

using test::TempFolder;

// Plays `script` on the store file in a child process that SIGKILLs itself at the end, with
// the scene still loaded. Returns whether the child died as planned.
bool playAndDie(const fs::path& store, const std::string& script) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        try {
            SessionOptions options;
            options.storePath = store;
            options.virtualClock = true;
            Session session(std::move(options));
            DriverContext context{session.world(), static_cast<VirtualWallClock&>(session.clock()), {}, {}, {}};
            session.services().connectDriver(context);
            std::istringstream in(script);
            std::ostringstream out;
            runScript(context, in, out);
            ::raise(SIGKILL);
        } catch (...) {
        }
        ::_exit(3);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

struct Relaunch {
    double storedBefore = 0;  ///< the balance the killed run left
    double after = 0;         ///< the balance once the next launch has prepared the store
    std::size_t owedAfter = 0;
    std::string log;
};

Relaunch relaunch(const fs::path& file) {
    SqliteSettingsStore store(file);
    Log log;
    Relaunch r;
    r.storedBefore = readBalance(store, log);
    prepareStore(store, log);
    r.after = readBalance(store, log);
    r.owedAfter = store.owedWins().size();
    for (const auto& line : log.takeNew()) r.log += line.text + "\n";
    return r;
}

// The flagship after the splash; the store starts with 1000 credits.
const std::string kStart = "store text balanceDouble 1000\nscene splash\nadvance 3.1\n";
// Three of symbol 3 on a bet of 3: a win of 9, counted in ten steps from 1.3 s on.
const std::string kSpinWin = "rig 50 50 6 6 6\ntap spinBtn\n";
// The wheel symbol forces the wheel open; its draw is segment 2, the 50,000 prize.
const std::string kWheel = "rig 10 57 0 0 0 2\ntap spinBtn\nadvance 1.5\ntap spinWheelBtn\n";

std::string levelUpPopupOpen() {
    // 21 losing spins from the counter the splash leaves bring the level-up popup.
    std::string s;
    for (int i = 0; i < 21; ++i) s += "rig 99 0 1 1 1\ntap spinBtn\nadvance 1.5\n";
    return s;
}

struct KillCase {
    const char* name;
    std::string played;  ///< the script up to the kill
    bool winDecided;     ///< whether the win had been decided at the kill (a spin's at its press)
    bool winOwed;        ///< whether it was still to be credited then
};

void PrintTo(const KillCase& c, std::ostream* out) { *out << c.name; }

class CrashRecovery : public ::testing::TestWithParam<KillCase> {};

TEST_P(CrashRecovery, TheNextLaunchCreditsTheWinOnce) {
    const KillCase& c = GetParam();
    TempFolder folder;
    const fs::path killed = folder.path() / "killed.sqlite3";
    const fs::path lived = folder.path() / "lived.sqlite3";
    ASSERT_TRUE(playAndDie(killed, kStart + c.played));
    // The same play, left long enough for every count to end (the wheel's popup is pressed).
    ASSERT_TRUE(playAndDie(lived, kStart + c.played + "advance 8\ntap removeSpinPop\ntap thanksBtn\nadvance 8\n"));

    const Relaunch reference = relaunch(lived);
    const Relaunch r = relaunch(killed);
    EXPECT_EQ(r.after, c.winDecided ? reference.after : r.storedBefore) << r.log;
    EXPECT_EQ(r.owedAfter, 0U);
    EXPECT_EQ(r.after > r.storedBefore, c.winOwed) << r.log;
    EXPECT_EQ(r.log.find("owed win credited") != std::string::npos, c.winOwed) << r.log;
    // A second launch finds nothing more to credit.
    EXPECT_EQ(relaunch(killed).after, r.after);
}

INSTANTIATE_TEST_SUITE_P(
    Kills, CrashRecovery,
    ::testing::Values(KillCase{"JustAfterThePress", kSpinWin, true, true},
                      KillCase{"BeforeTheReelsStop", kSpinWin + "advance 1.2\n", true, true},
                      KillCase{"AsTheWinIsDecided", kSpinWin + "advance 1.3\n", true, true},
                      KillCase{"MidCount", kSpinWin + "advance 1.75\n", true, true},
                      KillCase{"AtTheLastStep", kSpinWin + "advance 2.25\n", true, true},
                      KillCase{"AfterTheCount", kSpinWin + "advance 3\n", true, false},
                      KillCase{"WhileTheWheelTurns", kWheel + "advance 2\n", true, true},
                      KillCase{"WithThePrizePopupOpen", kWheel + "advance 8\n", true, true},
                      KillCase{"WhileThePrizeCounts", kWheel + "advance 8\ntap removeSpinPop\nadvance 0.45\n", true, true},
                      KillCase{"WithTheLevelUpPopupOpen", levelUpPopupOpen(), true, true},
                      KillCase{"WhileTheLevelRewardCounts", levelUpPopupOpen() + "tap thanksBtn\nadvance 0.45\n", true, true}),
    [](const ::testing::TestParamInfo<KillCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace bv
