// The store against SIGKILL at any moment: a child process plays flagship spins against a
// store file and is killed; then the store must open, pass SQLite's integrity check, read
// every key, hold exactly the balance and owed wins of its last committed change (or of the
// change under way at the kill), and the next start-up must credit what was owed, once.
//
// Every change to the store reaches the parent as a journal line on a pipe: "P" with the
// state the change leaves, written inside its transaction before the commit, then "C" once
// it has committed. The state after a kill is the last committed one or the pending one.
//
// In the default short round the child kills itself at a chosen store change (before it,
// inside its transaction, or just after the commit), so each round is reproducible. With
// BV_KILL_TIMED=1 the parent kills at a random instant instead, which also lands inside
// SQLite's own commit; BV_KILL_ROUNDS sets the number of rounds and BV_KILL_DIR the folder of
// the store file (scripts/kill_test.sh).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include "app/button_presses.h"
#include "app/game_components.h"
#include "app/services_setup.h"
#include "app/session.h"
#include "player/balance_text.h"
#include "player/store_preparation.h"
#include "runtime/log.h"
#include "runtime/scene_loader.h"
#include "runtime/sqlite_settings_store.h"
#include "runtime/virtual_wall_clock.h"
#include "runtime/world.h"
#include "support/temp_folder.h"

namespace bv {
namespace {

namespace fs = std::filesystem;

// What the journal compares: the balance text, the owed wins (their count and sum) and the
// level progress (22 counter steps a level, plus the counter).
struct State {
    std::string balance;
    std::size_t owedCount = 0;
    double owedSum = 0;
    long progress = 0;
    friend bool operator==(const State&, const State&) = default;
    [[nodiscard]] std::string text() const {
        return balance + " " + std::to_string(owedCount) + " " + balanceText(owedSum) + " " + std::to_string(progress);
    }
};

State stateOf(const SettingsStore& store) {
    State s{store.getString("balanceDouble", "0"), 0, 0,
            22L * store.getInt("levelNumber") + store.getInt("diamond")};
    for (const auto& owed : store.owedWins()) {
        ++s.owedCount;
        s.owedSum += owed.amount;
    }
    return s;
}

enum class KillPoint { Before, Inside, After };

// The child's store: every change is one transaction that journals its outcome, and the
// change numbered `killAt` ends the process at `point`.
class JournalledStore final : public SettingsStore {
public:
    JournalledStore(SettingsStore& inner, int journal, long killAt, KillPoint point)
        : inner_(inner), journal_(journal), killAt_(killAt), point_(point) {}

    [[nodiscard]] int getInt(std::string_view key, int fallback) const override { return inner_.getInt(key, fallback); }
    [[nodiscard]] std::string getString(std::string_view key, std::string_view fallback) const override {
        return inner_.getString(key, fallback);
    }
    void setInt(std::string_view key, int value) override {
        change([&] { inner_.setInt(key, value); });
    }
    void setString(std::string_view key, std::string_view value) override {
        change([&] { inner_.setString(key, value); });
    }
    [[nodiscard]] std::vector<Entry> entries() const override { return inner_.entries(); }
    void transaction(const std::function<void()>& body) override { change(body); }
    std::int64_t recordOwed(std::string_view source, double amount) override {
        std::int64_t id = 0;
        change([&] { id = inner_.recordOwed(source, amount); });
        return id;
    }
    void clearOwed(std::int64_t id) override {
        change([&] { inner_.clearOwed(id); });
    }
    [[nodiscard]] std::vector<OwedWin> owedWins() const override { return inner_.owedWins(); }
    void setAsideOwed(std::int64_t id) override {
        change([&] { inner_.setAsideOwed(id); });
    }
    [[nodiscard]] std::vector<OwedWin> setAsideWins() const override { return inner_.setAsideWins(); }

private:
    void change(const std::function<void()>& body) {
        if (depth_ > 0) {
            body();
            return;
        }
        const bool last = ++changes_ == killAt_;
        if (last && point_ == KillPoint::Before) ::raise(SIGKILL);
        ++depth_;
        inner_.transaction([&] {
            body();
            say("P " + stateOf(inner_).text());
            if (last && point_ == KillPoint::Inside) ::raise(SIGKILL);
        });
        --depth_;
        if (last && point_ == KillPoint::After) ::raise(SIGKILL);
        say("C");
    }
    void say(const std::string& line) const {
        const std::string out = line + "\n";
        if (::write(journal_, out.data(), out.size()) != static_cast<ssize_t>(out.size())) ::_exit(4);
    }

    SettingsStore& inner_;
    int journal_;
    long killAt_;
    KillPoint point_;
    long changes_ = 0;
    int depth_ = 0;
};

// The child: prepares the store as a launch does, then plays spins of the flagship in
// fast-forward time, pressing whatever the spins open, until it is killed.
[[noreturn]] void playUntilKilled(const fs::path& file, int journal, std::uint64_t seed, long killAt, KillPoint point) {
    try {
        SqliteSettingsStore sqlite(file);
        JournalledStore store(sqlite, journal, killAt, point);
        VirtualWallClock clock;
        RecordingAudioDevice audio;
        World world(store, clock, audio);
        world.log().capture(false);
        world.random().seed(seed);
        SessionServices services(world, clock, ServiceMode::Scripted, std::nullopt);
        ComponentRegistry components;
        registerGameComponents(components);
        registerSceneFiles(world, components, assetDirectory());
        prepareStore(store, world.log());
        world.loadSceneNow("machine2");
        world.step(0);
        for (int spin = 0; spin < 100000; ++spin) {
            GameObject* spinButton = interactableButton(world, "spinBtn");
            if (spinButton) pressButton(world, *spinButton);
            for (int guard = 0; guard < 400; ++guard) {
                world.fastForward(0.25);
                if (GameObject* b = interactableButton(world, "spinWheelBtn")) pressButton(world, *b);
                else if (GameObject* pop = interactableButton(world, "removeSpinPop")) pressButton(world, *pop);
                else if (GameObject* thanks = interactableButton(world, "thanksBtn")) pressButton(world, *thanks);
                else if (interactableButton(world, "spinBtn")) break;
            }
            if (GameObject* panel = world.find("plinko")) {
                world.destroy(*panel);
                world.step(0);
            }
        }
    } catch (const std::exception& e) {
        const std::string line = std::string("E ") + e.what() + "\n";
        (void)!::write(journal, line.data(), line.size());
        ::_exit(3);
    }
    ::_exit(0);
}

double totalOf(const State& s) { return parseBalanceText(s.balance).value_or(NAN) + s.owedSum; }

// Level progress never goes back. Credits appear only by being owed first: a committed
// change may lower the balance plus
// what is owed (a bet), or raise it while it records a new owed win; otherwise it must keep
// it, except for the start balance or refill given to a balance at or below 0.
std::string unearned(const State& from, const State& to) {
    // A level-up moves a level's steps from the counter into the level, all at once.
    if (to.progress < from.progress) return from.text() + " -> " + to.text() + " lost level progress\n";
    const double gained = totalOf(to) - totalOf(from);
    if (gained <= 0 || to.owedCount > from.owedCount) return "";
    if (parseBalanceText(from.balance).value_or(0) <= 0) return "";
    return from.text() + " -> " + to.text() + " gained " + balanceText(gained) + " that was never owed\n";
}

struct Journal {
    std::optional<State> committed, pending;
    std::string error, violations;
    void take(const std::string& line) {
        if (line.rfind("P ", 0) == 0) {
            std::istringstream in(line.substr(2));
            State s;
            std::string sum;
            in >> s.balance >> s.owedCount >> sum >> s.progress;
            s.owedSum = parseBalanceText(sum).value_or(NAN);
            pending = s;
        } else if (line == "C") {
            if (committed && pending) violations += unearned(*committed, *pending);
            committed = pending;
            pending.reset();
        } else {
            error += line + "\n";
        }
    }
};

std::string integrityOf(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        result = "no answer";
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

long environmentNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

TEST(KillTest, TheStoreHoldsItsLastCommittedChangeAndOwesNothingTwice) {
    const long rounds = environmentNumber("BV_KILL_ROUNDS", 40);
    const bool timed = environmentNumber("BV_KILL_TIMED", 0) != 0;
    // A kill leaves the page cache as it was, so a memory file system shows the same as a
    // disk without a wait for every commit; BV_KILL_DIR picks another place.
    const char* place = std::getenv("BV_KILL_DIR");
    const test::TempFolder folder(place && *place             ? fs::path(place)
                                  : fs::is_directory("/dev/shm") ? fs::path("/dev/shm")
                                                                 : fs::temp_directory_path());
    const fs::path file = folder.path() / "store.sqlite3";
    std::mt19937_64 chance(static_cast<std::uint64_t>(environmentNumber("BV_KILL_SEED", 20261224)));
    int killedMidChange = 0;
    double owedCredited = 0;
    // The state the previous round's relaunch left: what a round that commits nothing leaves.
    std::optional<State> relaunched;

    for (long round = 0; round < rounds; ++round) {
        const long killAt = timed ? -1 : static_cast<long>(chance() % 600) + 1;
        const auto point = static_cast<KillPoint>(chance() % 3);
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            playUntilKilled(file, pipeEnds[1], chance(), killAt, point);
        }
        ::close(pipeEnds[1]);
        // Read the journal; in a timed round, kill the child at a random instant meanwhile.
        Journal journal;
        journal.committed = relaunched;
        std::string partial;
        const auto due = std::chrono::steady_clock::now() + std::chrono::microseconds(chance() % 400000);
        bool killed = !timed;
        for (;;) {
            pollfd p{pipeEnds[0], POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - std::chrono::steady_clock::now());
            const int ready = ::poll(&p, 1, killed ? -1 : static_cast<int>(std::max<long>(0, left.count())));
            if (ready == 0) {  // the timed kill is due
                ::kill(child, SIGKILL);
                killed = true;
                continue;
            }
            char buffer[4096];
            const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            partial.append(buffer, static_cast<std::size_t>(n));
            for (auto end = partial.find('\n'); end != std::string::npos; end = partial.find('\n')) {
                journal.take(partial.substr(0, end));
                partial.erase(0, end + 1);
            }
        }
        ::close(pipeEnds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << ": the child ended otherwise (status " << status << "): " << journal.error;
        ASSERT_EQ(journal.error, "");
        EXPECT_EQ(journal.violations, "") << "round " << round;
        if (journal.pending) ++killedMidChange;

        ASSERT_EQ(integrityOf(file), "ok") << "round " << round;
        SqliteSettingsStore store(file);
        for (const auto& entry : store.entries()) {
            EXPECT_NO_THROW((void)store.getString(entry.key)) << entry.key;
            EXPECT_NO_THROW((void)store.getInt(entry.key)) << entry.key;
        }
        const State found = stateOf(store);
        const bool asCommitted = journal.committed && found == *journal.committed;
        const bool asPending = journal.pending && found == *journal.pending;
        ASSERT_TRUE(asCommitted || asPending || (!journal.committed && !journal.pending && round == 0))
            << "round " << round << ": the store holds " << found.text() << ", the last committed change left "
            << (journal.committed ? journal.committed->text() : "nothing") << ", the one under way "
            << (journal.pending ? journal.pending->text() : "none");

        // The next launch credits what is owed, once.
        Log log;
        const double before = parseBalanceText(found.balance).value_or(0);
        prepareStore(store, log);
        const State after = stateOf(store);
        relaunched = after;
        EXPECT_EQ(after.owedCount, 0U);
        if (before + found.owedSum > 0) {
            EXPECT_EQ(parseBalanceText(after.balance), before + found.owedSum) << found.text();
        }
        owedCredited += found.owedSum;
    }
    std::cout << rounds << " rounds, " << killedMidChange << " kills with a change under way, " << owedCredited
              << " owed credits found after kills\n";
    // The rounds are meant to reach kills with a win owed and inside transactions.
    if (!timed) {
        EXPECT_GT(killedMidChange, 0);
        EXPECT_GT(owedCredited, 0);
    }
}

}  // namespace
}  // namespace bv
