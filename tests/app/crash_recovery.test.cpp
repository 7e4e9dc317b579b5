// A game killed while a win is on the way: the next launch credits the win, once.
//
// Each case plays a driver script against a store file in a child process that then dies by
// SIGKILL with its session still open, as a crash would leave it. The parent relaunches
// (the start-up preparation) and compares the balance with a run of the same script that
// lived until every count had ended.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "driver/driver.h"
#include "session/session.h"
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

// Plays a driver script on the store file in a session of this process; returns what it
// printed. `atEnd` runs with the session still open (the scene loaded).
std::string playScript(const fs::path& store, const std::string& script, const std::function<void()>& atEnd = {}) {
    SessionOptions options;
    options.storePath = store;
    options.virtualClock = true;
    Session session(std::move(options));
    DriverContext context{session.world(), static_cast<VirtualWallClock&>(session.clock()), {}, {}, {}};
    session.services().connectDriver(context);
    std::istringstream in(script);
    std::ostringstream out;
    runScript(context, in, out);
    if (atEnd) atEnd();
    return out.str();
}

// Plays `script` on the store file in a child process that SIGKILLs itself at the end, with
// the scene still loaded. Returns whether the child died as planned.
bool playAndDie(const fs::path& store, const std::string& script) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        try {
            playScript(store, script, [] { ::raise(SIGKILL); });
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

// The next launch through the splash: what the driver's dump prints once the flagship is up.
std::string launchAndDump(const fs::path& store, const std::string& fields) {
    return playScript(store, "scene splash\nadvance 3.1\ndump " + fields + "\n");
}

TEST(CrashRecoveryShown, ASpinKilledMidTurnIsPaidAtTheNextStartAndShownAsTheFlagshipsWin) {
    TempFolder folder;
    const fs::path killed = folder.path() / "killed.sqlite3";
    ASSERT_TRUE(playAndDie(killed, kStart + kSpinWin + "advance 0.5\n"));
    const std::string shown = launchAndDump(killed, "store texts");
    EXPECT_NE(shown.find("\"balanceDouble\":\"1006\""), std::string::npos) << "1,000 - 3 + 9: " << shown;
    EXPECT_NE(shown.find("\"winText\":\"9\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("\"creditText\":\"1,006\""), std::string::npos) << shown;
    // Shown once: the launch after that has nothing left to pay or show.
    const std::string again = launchAndDump(killed, "store texts");
    EXPECT_NE(again.find("\"balanceDouble\":\"1006\""), std::string::npos) << again;
    EXPECT_EQ(again.find("\"winText\":\"9\""), std::string::npos) << again;
}

// A store as the version before this one left it when killed: the same two tables, with a
// record of every source that version owed from (a spin's win once reel 3 had stopped, the
// registry's count of a collected plinko pocket, a wheel prize, a level reward, the bonus).
TEST(CrashRecoveryShown, AStoreTheEarlierVersionLeftOwingStartsAndSettlesOnce) {
    TempFolder folder;
    const fs::path file = folder.path() / "earlier.sqlite3";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode = WAL;"
                           "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT,"
                           " CHECK ((int_value IS NULL) <> (text_value IS NULL))) WITHOUT ROWID;"
                           "CREATE TABLE owed_wins (id INTEGER PRIMARY KEY AUTOINCREMENT, source TEXT NOT NULL,"
                           " amount REAL NOT NULL);"
                           "INSERT INTO settings VALUES ('balanceDouble', NULL, '997'), ('levelNumber', 3, NULL),"
                           " ('diamond', 7, NULL), ('soundStatus', NULL, 'on'), ('notificationStatus', NULL, 'on');"
                           "INSERT INTO owed_wins (source, amount) VALUES ('spin', 9), ('registry', 20),"
                           " ('wheel', 50000), ('level', 300), ('hourly', 5000);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    const std::string shown = launchAndDump(file, "store texts");
    EXPECT_NE(shown.find("\"balanceDouble\":\"56326\""), std::string::npos) << "997 + 55,329: " << shown;
    EXPECT_NE(shown.find("\"winText\":\"55,329\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("\"levelNumber\":3"), std::string::npos) << shown;
    // It plays on as a store of this version: a losing spin takes its bet, and nothing more
    // is owed or paid at the next start.
    playScript(file, "scene machine2\nrig 99 0 1 1 1\ntap spinBtn\nadvance 2\n");
    const Relaunch r = relaunch(file);
    EXPECT_EQ(r.storedBefore, 56326 - 3);
    EXPECT_EQ(r.after, 56326 - 3);
    EXPECT_EQ(r.owedAfter, 0U);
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
