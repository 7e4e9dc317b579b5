// The disk fills up under a running game: the write that finds no room fails, the run ends
// with status 1 and a message that says what happened (never an abort), and the next start
// finds what was committed, owes nothing twice and drops nothing owed.
//
// The game plays a driver script against a store file on a FullDisk with ever more room, from
// none to enough for the whole script; after each run the disk has room again and the next
// start prepares the store. Its balance must be one a run that ended cleanly after some
// number of whole spins leaves: each spin takes its bet and owes its win in one commit, so a
// bet is never kept without its win.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "player/balance.h"
#include "player/store_preparation.h"
#include "runtime/log.h"
#include "runtime/sqlite_settings_store.h"
#include "support/full_disk.h"
#include "support/temp_folder.h"

namespace bv {
namespace {

namespace fs = std::filesystem;

// The flagship after the splash on 1000 credits, then spins that win (three of symbol 3: 9 on
// a bet of 3), lose, and win again, each given the time to count its win in full.
const std::string kStart = "store text balanceDouble 1000\nscene splash\nadvance 3.1\n";
const std::vector<std::string> kSpins = {
    "rig 50 50 6 6 6\ntap spinBtn\nadvance 3\n",
    "rig 99 0 1 1 1\ntap spinBtn\nadvance 3\n",
    "rig 50 50 6 6 6\ntap spinBtn\nadvance 1.7\n",  // still counting at the end: owed
};

struct Played {
    int status;
    std::string err;
};

Played play(const fs::path& store, const fs::path& script, const std::string& text) {
    std::ofstream(script) << text;
    std::ostringstream out, err;
    const int status = runCommand({"--headless", "--script", script.string(), "--store", store.string()}, out, err);
    return {status, err.str()};
}

/// The balance the next start leaves, and how many records it still owes.
std::pair<double, std::size_t> nextStart(const fs::path& file) {
    SqliteSettingsStore store(file);
    Log log;
    prepareStore(store, log);
    return {readBalance(store, log), store.owedWins().size()};
}

TEST(FullDisk, AWriteThatFindsNoRoomEndsTheRunClearlyAndKeepsWhatWasCommitted) {
    test::TempFolder folder;
    const fs::path script = folder.path() / "play.script";
    test::FullDisk disk;

    // What the next start finds after a run that ended cleanly after each number of spins
    // (none at all: a fresh store), and how much a whole run writes.
    std::set<double> clean{50000};
    std::int64_t whole = 0;
    std::string text = kStart;
    for (std::size_t spins = 0; spins <= kSpins.size(); ++spins) {
        if (spins > 0) text += kSpins[spins - 1];
        const fs::path store = folder.path() / ("clean" + std::to_string(spins) + ".sqlite3");
        disk.setRoom(std::nullopt);
        const Played r = play(store, script, text);
        ASSERT_EQ(r.status, 0) << r.err;
        whole = disk.written();
        clean.insert(nextStart(store).first);
    }
    ASSERT_GT(whole, 0);

    int stopped = 0;
    constexpr int kLevels = 24;
    for (int level = 0; level <= kLevels; ++level) {
        const std::int64_t room = whole * level / kLevels;
        SCOPED_TRACE("room for " + std::to_string(room) + " of " + std::to_string(whole) + " bytes");
        const fs::path store = folder.path() / ("full" + std::to_string(level) + ".sqlite3");
        disk.setRoom(room);
        const Played r = play(store, script, text);
        disk.setRoom(std::nullopt);
        // A run may also end well with writes refused: the fold of the journal into the file
        // when the store closes is left for the next start, which loses nothing.
        if (r.status != 0) {
            ++stopped;
            EXPECT_EQ(r.status, 1) << r.err;
            EXPECT_NE(r.err.find("database or disk is full"), std::string::npos) << r.err;
            // Said as such: while playing, or while opening the file before play.
            EXPECT_TRUE(r.err.find("The game stopped: what was saved before stays saved") != std::string::npos ||
                        r.err.find("Cannot open the settings store") != std::string::npos)
                << r.err;
        }
        const auto [balance, owed] = nextStart(store);
        EXPECT_EQ(owed, 0U);
        EXPECT_EQ(clean.count(balance), 1U) << "balance " << balance << " after a run that ended at a full disk";
        EXPECT_EQ(nextStart(store).first, balance) << "a second start credits nothing more";
    }
    EXPECT_GE(stopped, kLevels / 2) << "most levels leave too little room for the whole run";
}

}  // namespace
}  // namespace bv
