#pragma once
#include <cstdint>

#include "runtime/log.h"
#include "runtime/settings_store.h"

namespace bv {

class World;

/// The stored balance, read at the moment of use. A stored text that is not a finite
/// number (the game never writes one) is logged as an error and reads as 0, so that the
/// next start-up preparation replaces it.
[[nodiscard]] double readBalance(const SettingsStore& store, Log& log);

/// Stores the balance at once. Throws std::invalid_argument for NaN or an infinity (and
/// stores nothing), rather than leaving a balance that no reader can use.
void writeBalance(SettingsStore& store, double value);

/// Adds the whole part (rounded down) of `amount` to the stored balance; returns the new
/// balance. Throws std::invalid_argument for a non-finite amount or result. The read and the
/// write are one store transaction, so no other writer's update is lost between them.
/// Wins are paid through count_up.h, which also clears what the store owed.
double creditBalance(SettingsStore& store, Log& log, double amount);

/// Takes `bet` from the stored balance (which may go below zero) in one store transaction;
/// returns the new balance. The one path by which a bet leaves the balance.
double debitBalance(SettingsStore& store, Log& log, int bet);

/// The balance as a number, one per world, shared by everything that shows, pays or takes
/// credits: read from the store's text only when the key's revision has moved (a write by
/// anyone, a transaction undone), and changed through the functions above, which keep the
/// store the one place it is durable. Screens format it where they show it.
///
///   StoredBalance& balance = StoredBalance::of(world());
///   if (balance.value() < bet) ...;                 // no parse while nothing has changed
///   showCredits(balance.debit(bet));                // one transaction, the new balance
class StoredBalance {
public:
    StoredBalance(SettingsStore& store, Log& log) : store_(store), log_(log) {}
    /// For World::kept.
    explicit StoredBalance(World& world);
    /// The world's balance, made on first use.
    [[nodiscard]] static StoredBalance& of(World& world);

    /// The stored balance (see readBalance).
    [[nodiscard]] double value();
    /// debitBalance; returns the new balance.
    double debit(int bet);
    /// creditBalance; returns the new balance.
    double credit(double amount);
    /// writeBalance.
    void set(double value);

    [[nodiscard]] SettingsStore& store() const { return store_; }
    [[nodiscard]] Log& log() const { return log_; }

private:
    /// Notes `value` as what the key holds at its present revision.
    double keep(double value);

    SettingsStore& store_;
    Log& log_;
    bool known_ = false;
    std::uint64_t revision_ = 0;
    double value_ = 0;
};

}  // namespace bv
