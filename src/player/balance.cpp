/*
 * Reads and changes the balance, which the store holds as text. A credit or debit reads and writes
 * it inside one transaction. StoredBalance goes through the free functions and remembers the
 * result with the key's revision, so repeated reads parse nothing until the key moves.
 */
#include "player/balance.h"

#include <cmath>
#include <stdexcept>

#include "player/balance_text.h"
#include "player/log_excerpt.h"
#include "player/player_keys.h"
#include "runtime/world.h"

namespace bv {

double readBalance(const SettingsStore& store, Log& log) {
    const std::string text = store.getString(keys::kBalanceDouble, keyText::kBalanceDefault);
    if (const std::optional<double> value = parseBalanceText(text)) return *value;
    log.error("Stored balance " + quotedExcerpt(text) + " is not a finite number; read as 0.");
    return 0.0;
}

void writeBalance(SettingsStore& store, double value) {
    // balanceText throws first on a non-finite value, so the old text stays.
    store.setString(keys::kBalanceDouble, balanceText(value));
}

double creditBalance(SettingsStore& store, Log& log, double amount) {
    if (!std::isfinite(amount)) throw std::invalid_argument("A credit must be a finite amount");
    // Rounding is downward: 0.7 adds nothing, but -0.5 becomes -1 and goes on to the transaction.
    if (std::floor(amount) == 0) {
        // Nothing to add: a readable balance stays as stored, with no write to commit.
        if (const auto value = parseBalanceText(store.getString(keys::kBalanceDouble, keyText::kBalanceDefault))) return *value;
    }
    // An unreadable text also gets here with nothing to add, and is replaced by 0.
    double balance = 0;
    store.transaction([&] {
        balance = readBalance(store, log) + std::floor(amount);
        writeBalance(store, balance);
    });
    return balance;
}

double debitBalance(SettingsStore& store, Log& log, int bet) {
    double balance = 0;
    store.transaction([&] {
        balance = readBalance(store, log) - bet;
        writeBalance(store, balance);
    });
    return balance;
}

StoredBalance::StoredBalance(World& world) : StoredBalance(world.store(), world.log()) {}

StoredBalance& StoredBalance::of(World& world) { return world.kept<StoredBalance>(); }

double StoredBalance::value() {
    // Without known_, a store revision equal to the initial 0 would return value_ before any read.
    if (known_ && store_.revision(keys::kBalanceDouble) == revision_) return value_;
    return keep(readBalance(store_, log_));
}

double StoredBalance::debit(int bet) { return keep(debitBalance(store_, log_, bet)); }

double StoredBalance::credit(double amount) { return keep(creditBalance(store_, log_, amount)); }

void StoredBalance::set(double value) {
    writeBalance(store_, value);
    keep(value);
}

double StoredBalance::keep(double value) {
    // Inside a transaction that is undone later the revision moves again, and the next
    // read goes back to the store.
    known_ = true;
    // Taken after the write, so the change just made does not count as a later one.
    revision_ = store_.revision(keys::kBalanceDouble);
    value_ = value;
    return value;
}

}  // namespace bv
