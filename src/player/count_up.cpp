/*
 * Records a win as owed, counts it up through callbacks and then credits it. run puts the win in
 * open_ under a ticket and hands back the routine; whichever comes first, the routine's last step
 * or settle, takes the entry out and pays it through payOwed. A win that neither has paid stays in
 * the store as a record for payLeftoverWins.
 */
#include "player/count_up.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "player/balance.h"
#include "player/number_format.h"

namespace bv {

double countUpStep(double target) { return std::ceil(target / 10.0); }

OwedWin oweWin(SettingsStore& store, std::string_view source, double amount) {
    if (!std::isfinite(amount) || amount < 0) throw std::invalid_argument("An owed win must be a finite amount of 0 or more");
    const double whole = std::floor(amount);
    if (whole <= 0) return {0, 0};
    return {store.recordOwed(source, whole), whole};
}

double payOwed(SettingsStore& store, Log& log, const OwedWin& owed) {
    if (owed.id == 0) return creditBalance(store, log, owed.amount);  // nothing recorded to clear
    double balance = 0;
    // Credit and removal go together; a stop between them would credit the same win again at the
    // next start.
    store.transaction([&] {
        balance = creditBalance(store, log, owed.amount);
        if (owed.id != 0) store.clearOwed(owed.id);
    });
    return balance;
}

int payLeftoverWins(SettingsStore& store, Log& log) {
    int paid = 0;
    for (const SettingsStore::OwedWin& win : store.owedWins()) {
        // One transaction per win, so a failure at a later win leaves the earlier ones paid and
        // cleared.
        store.transaction([&] {
            creditBalance(store, log, win.amount);
            store.clearOwed(win.id);
        });
        log.info("owed win credited: " + formatN0(win.amount) + " (" + win.source + ")");
        ++paid;
    }
    return paid;
}

Routine CountUp::run(SettingsStore& store, Log& log, double target, Steps steps) {
    // The count runs to the amount as decided; what is owed and credited is its whole part.
    const std::uint64_t ticket = nextTicket_++;
    // Happens at the call itself, since run is no coroutine: the win is owed before the first
    // wait.
    open_.push_back({ticket, oweWin(store, source_, target)});
    return count(store, log, ticket, target, std::move(steps));
}

Routine CountUp::run(SettingsStore& store, Log& log, OwedWin owed, Steps steps) {
    const std::uint64_t ticket = nextTicket_++;
    open_.push_back({ticket, owed});
    return count(store, log, ticket, owed.amount, std::move(steps));
}

Routine CountUp::count(SettingsStore& store, Log& log, std::uint64_t ticket, double target, Steps steps) {
    for (;;) {
        co_await waitSeconds(0.1);
        // running_ carries over between wins: after a win of 1500, one of 1000 takes no steps and
        // is credited after a single wait. From 0, a target of 25 rises by 3 to 27 and is then set
        // to 25.
        if (countUpContinues(target, running_)) {
            running_ += countUpStep(target);
            if (steps.step) steps.step(running_, readBalance(store, log) + running_);
            continue;
        }
        running_ = target;
        const auto it = std::find_if(open_.begin(), open_.end(), [&](const Open& o) { return o.ticket == ticket; });
        if (it == open_.end()) co_return;  // settled already
        const OwedWin owed = it->owed;
        // Removed before paying, so that a settle called from `end` cannot pay this win again.
        open_.erase(it);
        const double balance = payOwed(store, log, owed);
        if (steps.end) steps.end(balance);
        co_return;
    }
}

double CountUp::unpaid() const {
    double sum = 0;
    for (const Open& o : open_) sum += o.owed.amount;
    return sum;
}

std::optional<double> CountUp::settle(SettingsStore& store, Log& log) {
    std::optional<double> balance;
    // Taken first: a credit that throws must not leave a record paid twice.
    std::vector<Open> open = std::move(open_);
    open_.clear();
    for (const Open& o : open) balance = payOwed(store, log, o.owed);
    return balance;
}

}  // namespace bv
