#pragma once
#include "runtime/log.h"
#include "runtime/settings_store.h"

namespace bv {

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

}  // namespace bv
