// The window game told to quit by a signal (the session ending: SIGHUP; the system: SIGTERM)
// while a win counts up: it leaves as when the window is closed, with status 0, the win
// credited once, nothing left owed and a store that passes SQLite's integrity check.
//
// The signal goes when the store shows the win owed, which it does from the moment the win
// is decided until the count's end books it (a second later); the test waits for the
// store's file to change (inotify), never for a time.
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/inotify.h>

#include "desktop/window_run.h"
#include "player/balance.h"
#include "player/store_preparation.h"
#include "runtime/log.h"

namespace bv {
namespace {

namespace fs = std::filesystem;
using namespace bv::test;

// The first spin of seed 281, clicked 3.5 s after start, pays 2,700 on the bet of 3: the new
// player's 50,000 becomes 52,697 once counted (the same as a headless run of that seed).
constexpr int kSeed = 281;
const char* const kCounted = "52697";

/// Reads the store from outside the game, as SQLite lets a second reader do.
struct StoreReader {
    sqlite3* db = nullptr;
    explicit StoreReader(const fs::path& file) { sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr); }
    ~StoreReader() { sqlite3_close(db); }
    StoreReader(const StoreReader&) = delete;
    StoreReader& operator=(const StoreReader&) = delete;
    /// The first column of the first row, as text; empty when the query fails (e.g. no table yet).
    std::string one(const char* sql) const {
        sqlite3_stmt* st = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            if (const unsigned char* t = sqlite3_column_text(st, 0)) out = reinterpret_cast<const char*>(t);
        sqlite3_finalize(st);
        return out;
    }
};

bool winOwed(const fs::path& store) {
    if (!fs::exists(store)) return false;
    const StoreReader r(store);
    const std::string owed = r.one("SELECT count(*) FROM owed_wins");
    return !owed.empty() && owed != "0";
}

/// Waits until the store in `folder` records an owed win, watching the folder's files
/// change; false when the game ended first or nothing changed for a long while.
bool waitForOwedWin(const fs::path& folder, const fs::path& store, pid_t game) {
    const int watch = ::inotify_init1(IN_CLOEXEC);
    if (watch < 0) return false;
    ::inotify_add_watch(watch, folder.c_str(), IN_MODIFY | IN_CREATE | IN_CLOSE_WRITE);
    bool owed = false;
    for (int quiet = 0; !owed && quiet < 60;) {
        pollfd p{watch, POLLIN, 0};
        // Timeouts only guard against a game that hangs; a change wakes this at once.
        if (::poll(&p, 1, 1000) > 0) {
            char events[4096];
            (void)::read(watch, events, sizeof events);
            quiet = 0;
        } else {
            ++quiet;
        }
        if (::kill(game, 0) != 0) break;
        owed = winOwed(store);
    }
    ::close(watch);
    return owed;
}

class WindowQuitSignal : public WindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(WindowQuitSignal, QuitsAsClosingTheWindowDoesAndBooksTheCountingWin) {
    const fs::path data = dir / "data", store = data / "player.db", pidFile = dir / "game.pid",
                   log = dir / "window.log";
    fs::create_directories(data);
    // The shell takes the game's place (exec), so the pid it writes is the game's.
    Command window = privateRun();
    window << "BRIGHTVAULT_AUTOCLICK=3.5:spinBtn xvfb-run -a -s '-screen 0 1280x1024x24' /bin/sh -c 'echo $$ >\"$0\"; "
              "exec \"$@\"' "
           << pidFile << " " << fs::path(BV_EXECUTABLE) << " --store " << store << " --seed "
           << std::to_string(kSeed).c_str() << " >" << log << " 2>&1";
    const pid_t shell = ::fork();
    ASSERT_GE(shell, 0);
    if (shell == 0) {
        ::execl("/bin/sh", "sh", "-c", window.str().c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The pid file is written before the game opens the store, whose first write follows.
    pid_t game = 0;
    const bool owed = [&] {
        const int watch = ::inotify_init1(IN_CLOEXEC);
        ::inotify_add_watch(watch, dir.c_str(), IN_CLOSE_WRITE);
        for (int tries = 0; tries < 60 && !fs::exists(pidFile); ++tries) {
            pollfd p{watch, POLLIN, 0};
            if (::poll(&p, 1, 1000) > 0) {
                char events[4096];
                (void)::read(watch, events, sizeof events);
            }
        }
        ::close(watch);
        std::ifstream(pidFile) >> game;
        return game > 0 && waitForOwedWin(data, store, game);
    }();
    if (game > 0) ::kill(game, GetParam());
    int status = 0;
    ASSERT_EQ(::waitpid(shell, &status, 0), shell);
    ASSERT_TRUE(owed) << "the win was never owed\n" << readAll(log);
    ASSERT_TRUE(WIFEXITED(status)) << readAll(log);
    EXPECT_EQ(WEXITSTATUS(status), 0) << readAll(log);

    {
        const StoreReader r(store);
        EXPECT_EQ(r.one("PRAGMA integrity_check"), "ok");
        EXPECT_EQ(r.one("SELECT count(*) FROM owed_wins"), "0") << "the quit booked the win";
        EXPECT_EQ(r.one("SELECT text_value FROM settings WHERE key = 'balanceDouble'"), kCounted);
    }
    // The next launch finds nothing more to credit.
    SqliteSettingsStore relaunched(store);
    Log startLog;
    prepareStore(relaunched, startLog);
    EXPECT_EQ(relaunched.getString("balanceDouble"), kCounted);
    EXPECT_TRUE(relaunched.owedWins().empty());
    for (const auto& line : startLog.lines()) EXPECT_EQ(line.text.find("owed win credited"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(HangupAndTerminate, WindowQuitSignal, ::testing::Values(SIGHUP, SIGTERM),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return std::string(p.param == SIGHUP ? "Hangup" : "Terminate");
                         });

}  // namespace
}  // namespace bv
