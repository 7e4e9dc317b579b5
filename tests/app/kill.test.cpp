// The store against SIGKILL at any moment: a child process plays every feature against a
// store file (flagship spins, the wheel, level-ups, plinko with its ball falling, landed and
// being collected, the lobby's hourly bonus, machine1's multiplier box and the scene changes
// between them) and is killed; then the store must open, pass SQLite's integrity check, read
// every key, hold exactly the balance and owed wins of its last committed change (or of the
// change under way at the kill), and the next start-up must credit what was owed, once.
//
// Every change to the store reaches the parent as a journal line on a pipe: "P" with the
// state the change leaves, written inside its transaction before the commit, then "C" once
// it has committed. The state after a kill is the last committed one or the pending one.
// "F" lines name the phase of play, so each kill is counted by the phase it cut.
//
// In the default short round the child kills itself by plan, going through the phases in
// turn: at a chosen store change of the phase (before it, inside its transaction, or just
// after the commit) or at a chosen frame of it, so each round is reproducible and every phase
// is cut. With BV_KILL_TIMED=1 the parent kills at a random instant instead, which also lands
// inside SQLite's own commit; BV_KILL_ROUNDS sets the number of rounds and BV_KILL_DIR the
// folder of the store file (scripts/kill_test.sh); BV_KILL_TRACE=1 prints every journal line.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include "driver/button_presses.h"
#include "session/game_components.h"
#include "session/services_setup.h"
#include "session/session.h"
#include "bonus/plinko.h"
#include "machines/machine_controller.h"
#include "player/balance_text.h"
#include "player/store_preparation.h"
#include "runtime/log.h"
#include "runtime/object_search.h"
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

// What the child is doing, as its player loop names it; every kill is counted by the phase
// it cut. A phase spans the deciding change and what shows it: "wheel" is a spin that opens
// the wheel, its turn, its popup and the prize's count; "levelUp" a spin whose count ends in
// a level-up, the popup and the reward's count; "box" the box opened and the spins until a
// win uses its value up; "scene" a move between scenes until the new one is up.
enum class Phase { Spin, Wheel, LevelUp, PlinkoFall, PlinkoLanded, PlinkoCollecting, Box, Hourly, Scene };
constexpr int kPhases = 9;
constexpr const char* kPhaseNames[kPhases] = {"spin",          "wheel",       "levelUp", "plinkoFall", "plinkoLanded",
                                              "plinkoCollecting", "box",   "hourly",  "scene"};

// Where the child kills itself: at the nth store change made in `phase` (before it, inside
// its transaction, or just after its commit), or between frames at the nth frame run in it.
// With `timed` it never does: the parent kills it at a random instant.
struct KillPlan {
    bool timed = false;
    bool atFrame = false;
    Phase phase = Phase::Spin;
    long nth = 1;
    KillPoint point = KillPoint::Before;
    long round = 0;  ///< each round's clock starts 60 days after the last one's
};

// The child's journal, a pipe to the parent: "P state" inside each change's transaction,
// "C" after its commit, "F phase" when the phase changes, "Y" at the end of each cycle of
// play, "U" when a plan's phase was never reached in time, "E message" on an error.
class JournalPipe {
public:
    explicit JournalPipe(int fd) : fd_(fd) {}
    void say(const std::string& line) const {
        const std::string out = line + "\n";
        if (::write(fd_, out.data(), out.size()) != static_cast<ssize_t>(out.size())) ::_exit(4);
    }

private:
    int fd_;
};

// The phase the child is in, and the plan's counting within it.
class PhaseClock {
public:
    PhaseClock(const JournalPipe& pipe, KillPlan plan) : pipe_(pipe), plan_(plan) {}
    void enter(Phase phase) {
        if (phase == phase_) return;
        phase_ = phase;
        pipe_.say(std::string("F ") + kPhaseNames[static_cast<int>(phase)]);
    }
    [[nodiscard]] Phase phase() const { return phase_; }
    // A store change is about to be made: whether it is the plan's.
    [[nodiscard]] bool planned() {
        return !plan_.timed && !plan_.atFrame && phase_ == plan_.phase && ++changes_ == plan_.nth;
    }
    [[nodiscard]] KillPoint point() const { return plan_.point; }
    // A frame has run.
    void frame() {
        if (!plan_.timed && plan_.atFrame && phase_ == plan_.phase && ++frames_ == plan_.nth) ::raise(SIGKILL);
    }

private:
    const JournalPipe& pipe_;
    KillPlan plan_;
    Phase phase_ = Phase::Scene;
    long changes_ = 0, frames_ = 0;
};

// The child's store: every change is one transaction that journals its outcome, and the
// plan's change ends the process at its point.
class JournalledStore final : public SettingsStore {
public:
    JournalledStore(SettingsStore& inner, const JournalPipe& pipe, PhaseClock& phases)
        : inner_(inner), pipe_(pipe), phases_(phases) {}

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
    [[nodiscard]] std::vector<OwedRecord> owedWins() const override { return inner_.owedWins(); }
    void setAsideOwed(std::int64_t id) override {
        change([&] { inner_.setAsideOwed(id); });
    }
    [[nodiscard]] std::vector<OwedRecord> setAsideWins() const override { return inner_.setAsideWins(); }

private:
    void change(const std::function<void()>& body) {
        if (depth_ > 0) {
            body();
            return;
        }
        const bool last = phases_.planned();
        const KillPoint point = phases_.point();
        if (last && point == KillPoint::Before) ::raise(SIGKILL);
        ++depth_;
        inner_.transaction([&] {
            body();
            pipe_.say("P " + stateOf(inner_).text());
            if (last && point == KillPoint::Inside) ::raise(SIGKILL);
        });
        --depth_;
        if (last && point == KillPoint::After) ::raise(SIGKILL);
        pipe_.say("C");
    }

    SettingsStore& inner_;
    const JournalPipe& pipe_;
    PhaseClock& phases_;
    int depth_ = 0;
};

// The child's player: cycles of play that reach every phase, in whole frames of 1/60 s.
// A cycle: flagship spins until the plinko panel (one of them opens the wheel, and a level-up
// comes as the counter passes 22), a ball dropped and collected, the lobby and its hourly
// bonus, machine1 with its multiplier box and the spins that use the value up, and back.
class Player {
public:
    Player(World& world, VirtualWallClock& clock, PhaseClock& phases, const JournalPipe& pipe)
        : world_(world), clock_(clock), phases_(phases), pipe_(pipe) {}

    void playCycles(int cycles) {
        for (int cycle = 0; cycle < cycles; ++cycle) {
            flagshipUntilPlinko();
            moveTo("lobby", "openLobby");
            collectHourlyBonus();
            moveTo("machine1", "machine1");
            boxAndItsSpins();
            moveTo("lobby", "openLobby");
            moveTo("machine2", "machine2");
            pipe_.say("Y");
        }
    }

private:
    void frame() {
        world_.step(1.0 / 60);
        phases_.frame();
    }
    GameObject* button(std::string_view name) { return interactableButton(world_, name); }
    bool press(std::string_view name) {
        GameObject* b = button(name);
        if (!b) return false;
        pressButton(world_, *b);
        phases_.frame();
        return true;
    }
    // Runs frames until `done`, pressing on the way whatever a spin opened (the wheel's
    // button, its prize popup, the level-up popup), as a player does.
    template <class Done>
    void until(const char* what, Done done, double seconds = 60) {
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            if (press("spinWheelBtn") || press("removeSpinPop") || press("thanksBtn")) continue;
            if (done()) return;
            frame();
        }
        throw std::runtime_error(std::string("the child waited in vain for ") + what + " in " + world_.sceneName() +
                                 " (" + seen() + ")");
    }
    // What stands in the way, for an error.
    std::string seen() {
        std::string out;
        for (const char* name : {"spinBtn", "levelUpPop", "plinko", "spinWheelBtn", "removeSpinPop", "thanksBtn",
                                 "collectWinning", "collectBonus", "oneTimePop", "ratePage"}) {
            const GameObject* o = world_.find(name);
            if (!o) continue;
            out += std::string(name) + (o->button() && o->button()->interactable ? "+ " : " ");
        }
        const GameObject* o = world_.find(world_.sceneName());
        if (const auto* m = o ? o->component<MachineController>() : nullptr)
            out += "phase " + std::to_string(static_cast<int>(m->spinPhase())) + (m->spinWheelActive ? " wheel" : "");
        return out;
    }
    // Nothing under way: the spin button back, no popup or panel over it, no wheel episode.
    [[nodiscard]] bool idle() {
        const GameObject* o = world_.find(world_.sceneName());
        const auto* machine = o ? o->component<MachineController>() : nullptr;
        return button("spinBtn") && !world_.find("levelUpPop") && !world_.find("plinko") &&
               !(machine && machine->spinWheelActive);
    }

    // One spin and what it opens, until the spin button is back with nothing over it.
    void spin(Phase phase) {
        phases_.enter(phase);
        until("the spin button", [&] { return button("spinBtn") != nullptr; });
        press("spinBtn");
        until("the spin's end", [&] { return world_.find("plinko") || idle(); });
        if (world_.find("plinko")) playPlinko();
    }

    void flagshipUntilPlinko() {
        for (int n = 0; n < 40 && !world_.find("plinko"); ++n) {
            // A counter at 22 or more passes 22 with this spin's step: its count ends in a level-up.
            const bool levelUp = world_.store().getInt("diamond") >= 22;
            if (n == 2 && !levelUp) world_.random().rig({10, 57, 0, 0, 0});  // the wheel symbol: the wheel opens
            spin(levelUp ? Phase::LevelUp : n == 2 ? Phase::Wheel : Phase::Spin);
            if (plinkoPlayed_) return;
        }
    }

    void playPlinko() {
        until("the plinko panel", [&] { return button("setBall1") != nullptr; });
        press("betOne");
        phases_.enter(Phase::PlinkoFall);
        world_.random().rig({drop_ % 10});
        press(("setBall" + std::to_string(drop_ % 5 + 1)).c_str());
        ++drop_;
        auto* plinko = world_.find("plinko") ? findComponentBelow<Plinko>(*world_.find("plinko")) : nullptr;
        if (!plinko) throw std::runtime_error("the plinko panel has no plinko");
        until("the pocket", [&] { return plinko->pocketReached(); });
        phases_.enter(Phase::PlinkoLanded);
        for (int f = 0; f < 30; ++f) frame();
        phases_.enter(Phase::PlinkoCollecting);
        press("collectWinning");
        for (int f = 0; f < 90; ++f) frame();  // the registry's count pays the pocket in 1.1 s
        until("the buttons", [&] { return idle(); }, 5);
        plinkoPlayed_ = true;
    }

    void moveTo(const std::string& scene, std::string_view buttonName) {
        phases_.enter(Phase::Scene);
        until("a button to leave by", [&] { return button(buttonName) || button("spinBtn"); }, 5);
        if (!press(buttonName)) world_.loadScene(scene);
        for (int f = 0; f < 120 && world_.sceneName() != scene; ++f) frame();
        if (world_.sceneName() != scene) world_.loadScene(scene);  // the button's rules kept the player
        until("the new scene", [&] { return world_.sceneName() == scene; }, 3);
        for (int f = 0; f < 5; ++f) frame();
        plinkoPlayed_ = false;
    }

    void collectHourlyBonus() {
        phases_.enter(Phase::Hourly);
        clock_.setNow(clock_.now() + std::chrono::seconds(3601));  // an hour since the last one
        until("the hourly bonus", [&] { return button("collectBonus") != nullptr; }, 3);
        press("collectBonus");
        for (int f = 0; f < 90; ++f) frame();  // its count pays 5,000
    }

    void boxAndItsSpins() {
        phases_.enter(Phase::Box);
        if (press("openMultiBox")) {
            press("openBox");
            press("closeMiniGame");
        }
        for (int n = 0; n < 12 && world_.store().getInt("multiBoxVal") >= 2; ++n) spin(Phase::Box);
        for (int n = 0; n < 2; ++n) spin(Phase::Spin);
    }

    World& world_;
    VirtualWallClock& clock_;
    PhaseClock& phases_;
    const JournalPipe& pipe_;
    int drop_ = 0;
    bool plinkoPlayed_ = false;
};

// The child: prepares the store as a launch does, then plays cycles until it is killed (a
// plan whose phase it never reaches ends it after a few cycles, journalled as unreached).
[[noreturn]] void playUntilKilled(const fs::path& file, int journal, std::uint64_t seed, KillPlan plan) {
    const JournalPipe pipe(journal);
    try {
        PhaseClock phases(pipe, plan);
        SqliteSettingsStore sqlite(file);
        JournalledStore store(sqlite, pipe, phases);
        VirtualWallClock clock;
        // Later than any hourly bonus an earlier round collected (a cycle moves it an hour).
        clock.setNow(clock.now() + std::chrono::days(60) * plan.round);
        RecordingAudioDevice audio;
        World world(store, clock, audio);
        world.log().capture(false);
        world.recordStartedSounds(false);
        world.random().seed(seed);
        SessionServices services(world, clock, ServiceMode::Scripted, std::nullopt);
        ComponentFactories components;
        registerGameComponents(components);
        registerSceneFiles(world, components, assetDirectory());
        phases.enter(Phase::Scene);
        prepareStore(store, world.log());
        world.loadSceneNow("machine2");
        world.step(0);
        Player player(world, clock, phases, pipe);
        player.playCycles(plan.timed ? 1000 : 4);
        pipe.say("U");
        ::raise(SIGKILL);
    } catch (const std::exception& e) {
        pipe.say(std::string("E ") + e.what());
        ::_exit(3);
    }
    ::_exit(0);
}

double totalOf(const State& s) { return parseBalanceText(s.balance).value_or(NAN) + s.owedSum; }

// Level progress never goes back. Credits appear only by being owed first, and owed credits
// leave only into the balance: a committed change that pays owed records keeps the balance
// plus what is owed as it was (nothing lost, nothing paid twice); otherwise it may lower it (a
// bet) or raise it while it records a new owed win, and raise it without one only as the
// start balance or refill given to a balance at or below 0.
std::string unearned(const State& from, const State& to) {
    // A level-up moves a level's steps from the counter into the level, all at once.
    if (to.progress < from.progress) return from.text() + " -> " + to.text() + " lost level progress\n";
    const double gained = totalOf(to) - totalOf(from);
    if (to.owedCount < from.owedCount && gained != 0)
        return from.text() + " -> " + to.text() + " paid owed records with a difference of " + balanceText(gained) + "\n";
    if (gained <= 0 || to.owedCount > from.owedCount) return "";
    if (parseBalanceText(from.balance).value_or(0) <= 0) return "";
    return from.text() + " -> " + to.text() + " gained " + balanceText(gained) + " that was never owed\n";
}

struct Journal {
    std::optional<State> committed, pending;
    std::string error, violations;
    int phase = static_cast<int>(Phase::Scene);  ///< the phase at the last line, the kill's
    bool unreached = false;
    int cycles = 0;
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
        } else if (line.rfind("F ", 0) == 0) {
            for (int p = 0; p < kPhases; ++p)
                if (line.substr(2) == kPhaseNames[p]) phase = p;
        } else if (line == "Y") {
            ++cycles;
        } else if (line == "U") {
            unreached = true;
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
    const long rounds = environmentNumber("BV_KILL_ROUNDS", 54);
    const bool timed = environmentNumber("BV_KILL_TIMED", 0) != 0;
    // A kill leaves the page cache as it was, so a memory file system shows the same as a
    // disk without a wait for every commit; BV_KILL_DIR picks another place.
    const char* place = std::getenv("BV_KILL_DIR");
    const test::TempFolder folder(place && *place             ? fs::path(place)
                                  : fs::is_directory("/dev/shm") ? fs::path("/dev/shm")
                                                                 : fs::temp_directory_path());
    const fs::path file = folder.path() / "store.sqlite3";
    std::mt19937_64 chance(static_cast<std::uint64_t>(environmentNumber("BV_KILL_SEED", 20261224)));
    int killedMidChange = 0, unreached = 0;
    double owedCredited = 0;
    std::array<int, kPhases> killsIn{};
    // How long a cycle of play takes the child: a timed kill falls anywhere within two.
    double cycleSeconds = 0.5;
    // The state the previous round's relaunch left: what a round that commits nothing leaves.
    std::optional<State> relaunched;

    for (long round = 0; round < rounds; ++round) {
        // The chosen rounds go through the phases in turn, by a store change and by a frame
        // (a phase without store changes, a landed ball waiting, only by a frame).
        KillPlan plan;
        plan.timed = timed;
        plan.phase = static_cast<Phase>(round % kPhases);
        plan.atFrame = (round / kPhases) % 2 == 1 || plan.phase == Phase::PlinkoLanded;
        plan.nth = plan.atFrame ? static_cast<long>(chance() % 90) + 1 : static_cast<long>(chance() % 4) + 1;
        plan.point = static_cast<KillPoint>(chance() % 3);
        plan.round = round;
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            playUntilKilled(file, pipeEnds[1], chance(), plan);
        }
        ::close(pipeEnds[1]);
        // Read the journal; in a timed round, kill the child at a random instant meanwhile.
        Journal journal;
        journal.committed = relaunched;
        std::string partial;
        const auto began = std::chrono::steady_clock::now();
        const auto due = began + std::chrono::microseconds(chance() % static_cast<std::uint64_t>(2e6 * cycleSeconds + 1));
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
                const int cyclesBefore = journal.cycles;
                if (std::getenv("BV_KILL_TRACE")) std::cerr << round << ": " << partial.substr(0, end) << "\n";
                journal.take(partial.substr(0, end));
                partial.erase(0, end + 1);
                if (journal.cycles == 1 && cyclesBefore == 0)
                    cycleSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            }
        }
        ::close(pipeEnds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << ": the child ended otherwise (status " << status << "): " << journal.error;
        ASSERT_EQ(journal.error, "") << "round " << round;
        EXPECT_EQ(journal.violations, "") << "round " << round;
        if (journal.pending) ++killedMidChange;
        if (journal.unreached) ++unreached;
        else ++killsIn[static_cast<std::size_t>(journal.phase)];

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
              << " owed credits found after kills and credited once, " << unreached << " plans not reached\nkills by phase:";
    for (int p = 0; p < kPhases; ++p) std::cout << " " << kPhaseNames[p] << " " << killsIn[static_cast<std::size_t>(p)];
    std::cout << "\n";
    // The chosen rounds are meant to reach every phase, kills with a win owed and inside
    // transactions.
    if (!timed) {
        EXPECT_GT(killedMidChange, 0);
        EXPECT_GT(owedCredited, 0);
        if (rounds >= 2 * kPhases) {
            for (int p = 0; p < kPhases; ++p) EXPECT_GT(killsIn[static_cast<std::size_t>(p)], 0) << kPhaseNames[p];
        }
    }
}

}  // namespace
}  // namespace bv
