#include "player/count_up.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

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

namespace {
/// Leftover wins logged one by one at a start; the rest are summed in one line, so that a
/// store holding thousands of records starts as quickly as one holding a few.
constexpr std::size_t kLeftoversLogged = 20;

std::string owedText(const SettingsStore::OwedRecord& win) { return formatN0(win.amount) + " (" + win.source + ")"; }
}  // namespace

int payLeftoverWins(SettingsStore& store, Log& log, double* credited) {
    if (credited) *credited = 0;
    const std::vector<SettingsStore::OwedRecord> owed = store.owedWins();
    if (owed.empty()) return 0;
    // One transaction for all of them: one commit however many there are, and a failure
    // leaves every record owed.
    std::vector<const SettingsStore::OwedRecord*> paid, setAside;
    store.transaction([&] {
        paid.clear();
        setAside.clear();
        double balance = readBalance(store, log);
        for (const SettingsStore::OwedRecord& win : owed) {
            const double next = balance + std::floor(win.amount);
            if (!std::isfinite(next)) {
                // Paying it would leave a balance no reader can use, and refusing the start
                // would lock the player out: it is kept aside instead.
                store.setAsideOwed(win.id);
                setAside.push_back(&win);
                continue;
            }
            balance = next;
            store.clearOwed(win.id);
            paid.push_back(&win);
        }
        writeBalance(store, balance);
    });
    double restPaid = 0, restAside = 0;
    if (credited)
        for (const SettingsStore::OwedRecord* win : paid) *credited += std::floor(win->amount);
    for (std::size_t i = 0; i < paid.size(); ++i) {
        if (i < kLeftoversLogged) log.info("owed win credited: " + owedText(*paid[i]));
        else restPaid += paid[i]->amount;
    }
    if (paid.size() > kLeftoversLogged)
        log.info("owed wins credited: " + std::to_string(paid.size() - kLeftoversLogged) + " more, " +
                 formatN0(restPaid) + " in all");
    for (std::size_t i = 0; i < setAside.size(); ++i) {
        if (i < kLeftoversLogged)
            log.error("owed win set aside, not credited: " + owedText(*setAside[i]) +
                      ": the balance would pass the largest amount it can hold");
        else restAside += setAside[i]->amount;
    }
    if (setAside.size() > kLeftoversLogged)
        log.error("owed wins set aside, not credited: " + std::to_string(setAside.size() - kLeftoversLogged) +
                  " more, " + formatN0(restAside) + " in all");
    return static_cast<int>(paid.size());
}

Routine CountUp::run(StoredBalance& balance, double target, Steps steps) {
    // The count runs to the amount as decided; what is owed and credited is its whole part.
    const std::uint64_t ticket = nextTicket_++;
    open_.push_back({ticket, oweWin(balance.store(), source_, target)});
    return count(balance, ticket, target, std::move(steps));
}

Routine CountUp::run(StoredBalance& balance, OwedWin owed, Steps steps) {
    return run(balance, owed, owed.amount, std::move(steps));
}

Routine CountUp::run(StoredBalance& balance, OwedWin owed, double target, Steps steps) {
    const std::uint64_t ticket = nextTicket_++;
    open_.push_back({ticket, owed});
    return count(balance, ticket, target, std::move(steps));
}

Routine CountUp::count(StoredBalance& balance, std::uint64_t ticket, double target, Steps steps) {
    for (;;) {
        co_await waitSeconds(kStepSeconds);
        if (countUpContinues(target, running_)) {
            running_ += countUpStep(target);
            if (steps.step) steps.step(running_, balance.value() + running_);
            continue;
        }
        running_ = target;
        const auto it = std::find_if(open_.begin(), open_.end(), [&](const Open& o) { return o.ticket == ticket; });
        if (it == open_.end()) co_return;  // settled already
        const OwedWin owed = it->owed;
        open_.erase(it);
        const double paid = payOwed(balance.store(), balance.log(), owed);
        if (steps.end) steps.end(paid);
        co_return;
    }
}

double CountUp::unpaid() const {
    double sum = 0;
    for (const Open& o : open_) sum += o.owed.amount;
    return sum;
}

std::optional<double> CountUp::settle(StoredBalance& balance) {
    std::optional<double> paid;
    // Taken first: a credit that throws must not leave a record paid twice.
    std::vector<Open> open = std::move(open_);
    open_.clear();
    for (const Open& o : open) paid = payOwed(balance.store(), balance.log(), o.owed);
    return paid;
}

}  // namespace bv
