#pragma once
// The count-up that books a win, shared by every owner that pays credits (the machine, the
// scene registry, the level meter, the bonus wheel and the bonus panels).
//
// A win is owed in the store from the moment it is decided: `oweWin` records it, and the
// credit that pays it removes the record in the same transaction. So a win that is being
// shown survives a crash, a kill or a power cut: the next start-up credits what a record
// still owes (see store_preparation.h).
//
//   class wheelPanel : public Component {
//       CountUp count_{"wheel"};   // the owner's running value lives in here
//       void pay(double prize) {
//           startRoutine(count_.run(StoredBalance::of(world()), prize,
//               {.step = [this](double running, double shown) { showWin(running, shown); },
//                .end = [this](double balance) { showBalance(balance); }}));
//       }
//       void onDisable() override { count_.settle(StoredBalance::of(world())); }
//       void onDestroy() override { count_.settle(StoredBalance::of(world())); }
//   };
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/balance.h"
#include "runtime/log.h"
#include "runtime/routine.h"
#include "runtime/settings_store.h"

namespace bv {

/// One step of a count-up toward `target`: the running value rises by ceil(target / 10).
[[nodiscard]] double countUpStep(double target);

/// Whether a count-up at `running` toward `target` still has a step to go.
[[nodiscard]] inline bool countUpContinues(double target, double running) { return target > running; }

/// A win recorded as owed in the store; handed from where it is decided to what pays it.
/// `id` is 0 when there was nothing to record (a win of less than one credit).
struct OwedWin {
    std::int64_t id = 0;
    double amount = 0;  ///< the whole credits owed
};

/// Records the whole part of `amount` as owed by `source`. Throws std::invalid_argument for
/// a non-finite or negative amount.
[[nodiscard]] OwedWin oweWin(SettingsStore& store, std::string_view source, double amount);

/// Credits an owed win and removes its record, in one transaction; returns the new balance.
double payOwed(SettingsStore& store, Log& log, const OwedWin& owed);

/// Credits every win the store still owes (what a crash left behind), each once, in one
/// transaction, and logs each ("owed win credited: 1,500 (spin)"; past the first twenty, one
/// line for the rest). A record whose credit would leave no finite balance is set aside
/// (SettingsStore::setAsideOwed) and logged as an error instead. Returns how many it credited;
/// `credited`, when given, receives the whole credits they came to.
int payLeftoverWins(SettingsStore& store, Log& log, double* credited = nullptr);

/// The count-up of one owner: its running value (0 at first, never reset) and the wins it
/// is counting that are not credited yet.
class CountUp {
public:
    struct Steps {
        /// Every step before the last: the running value and the balance to show (the stored
        /// balance plus the running value; the win is not in the balance yet).
        std::function<void(double running, double shown)> step;
        /// After the last step has credited the win: the new stored balance.
        std::function<void(double balance)> end;
    };

    /// `source` names the owner in the owed records ("spin", "wheel", "level" ...).
    explicit CountUp(std::string source) : source_(std::move(source)) {}

    /// Owes `target` at once and returns the routine that counts it up: every 0.1 s of game
    /// time the running value rises by countUpStep(target); once it is no longer below the
    /// target it becomes the target, the win is credited and `end` runs.
    [[nodiscard]] Routine run(StoredBalance& balance, double target, Steps steps);
    /// The same for a win already owed (decided earlier, as a wheel prize is).
    [[nodiscard]] Routine run(StoredBalance& balance, OwedWin owed, Steps steps);
    /// The same, counting up to `target` (an amount with a fraction, of which `owed` is the
    /// whole part) rather than to the whole part itself.
    [[nodiscard]] Routine run(StoredBalance& balance, OwedWin owed, double target, Steps steps);

    /// Credits now every win this owner is still counting (its owner is going away: the scene
    /// unloads, the game quits); returns the balance after the last one, if there was one.
    std::optional<double> settle(StoredBalance& balance);

    /// Game time between two steps of a count.
    static constexpr double kStepSeconds = 0.1;

    [[nodiscard]] double running() const { return running_; }
    /// What a count of nothing leaves: the running value at 0. The owner of a win of nothing
    /// calls it at the moment that count would have ended, instead of running one.
    void countedNothing() { running_ = 0; }
    /// Sets the running value; the game never does (a benchmark that repeats one count does).
    void setRunning(double value) { running_ = value; }
    [[nodiscard]] bool counting() const { return !open_.empty(); }
    /// The whole credits of the wins still counting.
    [[nodiscard]] double unpaid() const;
    [[nodiscard]] const std::string& source() const { return source_; }

private:
    Routine count(StoredBalance& balance, std::uint64_t ticket, double target, Steps steps);

    struct Open {
        std::uint64_t ticket;
        OwedWin owed;
    };
    std::string source_;
    double running_ = 0;
    std::vector<Open> open_;
    std::uint64_t nextTicket_ = 1;
};

}  // namespace bv
