#include "runtime/scheduler.h"

#include <algorithm>

#include "runtime/time_tolerance.h"

namespace bv {

namespace {
constexpr double kTimeEpsilon = 1e-9;  // waits are compared with this tolerance for float drift
}

void Wait::await_suspend(Routine::Handle handle) const {
    auto& p = handle.promise();
    p.scheduler->suspend(p.slot, seconds, kind);
}

Scheduler::~Scheduler() {
    for (auto& s : slots_)
        if (s.id != 0 && s.handle) s.handle.destroy();
}

RoutineId Scheduler::start(Routine routine, const void* owner) {
    auto handle = routine.release();
    if (!handle) return {};
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.handle = handle;
    s.owner = owner;
    s.id = nextId_++;
    s.killed = false;
    s.running = false;
    ++live_;
    handle.promise().scheduler = this;
    handle.promise().slot = index;
    // Copied before the run, which may free the slot or grow the table and leave s dangling. The
    // returned id may therefore belong to a routine that has already ended.
    const RoutineId id{s.id};
    run(index);
    return id;
}

void Scheduler::run(std::uint32_t index) {
    Slot* s = &slots_[index];
    s->running = true;
    auto handle = s->handle;
    handle.resume();
    s = &slots_[index];  // the table may have grown while the routine ran
    s->running = false;
    if (handle.done() || s->killed) {
        // The error is copied out first because release destroys the promise that holds it;
        // rethrowing last leaves the slot already freed.
        auto error = handle.promise().error;
        release(index);
        if (error) std::rethrow_exception(error);
    }
}

void Scheduler::suspend(std::uint32_t index, double seconds, TimeKind kind) {
    Slot& s = slots_[index];
    s.kind = kind;
    // A negative wait counts as zero: at time 10, a wait of -2 wakes at 10.
    s.wake = (kind == TimeKind::Game ? gameNow_ : realNow_) + std::max(0.0, seconds);
    queue(kind).push(Due{s.wake, seq_++, index, s.id});
}

void Scheduler::release(std::uint32_t index) {
    Slot& s = slots_[index];
    if (s.id == 0) return;
    if (s.handle) s.handle.destroy();
    // Resetting the id to 0 makes queue entries still naming this slot stale.
    s = Slot{};
    free_.push_back(index);
    --live_;
}

void Scheduler::stop(RoutineId id) {
    if (id.isNull()) return;
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].id != id.value) continue;
        if (slots_[i].running)
            slots_[i].killed = true;  // it ends when it next suspends
        else
            release(i);
        return;
    }
}

void Scheduler::stopOwnedBy(const void* owner) {
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].id == 0 || slots_[i].owner != owner) continue;
        // A coroutine cannot be destroyed while it executes, so it is only marked here and run
        // releases it once control returns.
        if (slots_[i].running)
            slots_[i].killed = true;
        else
            release(i);
    }
}

bool Scheduler::isRunning(RoutineId id) const {
    if (id.isNull()) return false;
    return std::any_of(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.id == id.value && !s.killed; });
}

void Scheduler::resumeDue() {
    // Collect what is due now from both time lines; routines that suspend while this pass
    // runs have a later sequence number and wait for the next frame.
    const std::uint64_t passStart = seq_;
    dueScratch_.clear();
    std::size_t gameDue = 0;
    for (TimeKind k : {TimeKind::Game, TimeKind::Real}) {
        Queue& q = queue(k);
        const double now = k == TimeKind::Game ? gameNow_ : realNow_;
        const double tolerance = std::max(kTimeEpsilon, timeTolerance(now));
        while (!q.empty() && q.top().wake <= now + tolerance && q.top().seq < passStart) {
            dueScratch_.push_back(q.top());
            q.pop();
        }
        if (k == TimeKind::Game) gameDue = dueScratch_.size();
    }
    // Each queue gives its due routines in order already: the two runs are merged, not sorted.
    if (gameDue > 0 && gameDue < dueScratch_.size())
        std::inplace_merge(dueScratch_.begin(), dueScratch_.begin() + static_cast<std::ptrdiff_t>(gameDue),
                           dueScratch_.end(), [](const Due& a, const Due& b) { return b > a; });
    for (std::size_t i = 0; i < dueScratch_.size(); ++i) {
        const Due d = dueScratch_[i];
        if (d.slot >= slots_.size()) continue;
        const Slot& s = slots_[d.slot];
        if (s.id != d.id || s.killed) continue;  // killed, or the slot was reused
        run(d.slot);
    }
}

std::optional<double> Scheduler::nextWake(TimeKind kind) {
    // Entries of killed routines stay queued until they reach the top; drop them here.
    Queue& q = queue(kind);
    while (!q.empty()) {
        const Due& d = q.top();
        if (d.slot < slots_.size() && slots_[d.slot].id == d.id && !slots_[d.slot].killed) return d.wake;
        q.pop();
    }
    return std::nullopt;
}

}  // namespace bv
