#pragma once
#include <cstdint>
#include <optional>
#include <queue>
#include <vector>

#include "runtime/routine.h"

namespace bv {

/// Runs timed routines. Each routine belongs to an owner (a component); the owner's end
/// kills them. A killed routine is never resumed, even when it was already due.
/// Within a frame, due routines resume in order of wake-up time, then of suspension.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    /// Set the current times before starting routines or resuming them.
    void setNow(double gameTime, double realTime) {
        gameNow_ = gameTime;
        realNow_ = realTime;
    }

    /// Start a routine and run it up to its first wait (or its end).
    RoutineId start(Routine routine, const void* owner);
    /// Kill one routine; a routine may kill itself, it then ends at its next suspension.
    void stop(RoutineId id);
    /// Kill every routine of this owner.
    void stopOwnedBy(const void* owner);
    [[nodiscard]] bool isRunning(RoutineId id) const;
    [[nodiscard]] std::size_t liveCount() const { return live_; }

    /// Resume every routine whose wake-up time has been reached (with the times set by setNow).
    /// A routine that suspends during this pass waits for a later frame.
    void resumeDue();

    /// The earliest wake-up among live routines, on the game or the real time line.
    /// (Drops the queue entries of killed routines it passes.)
    [[nodiscard]] std::optional<double> nextWake(TimeKind kind);

    // Called by the Wait awaitable.
    void suspend(std::uint32_t slot, double seconds, TimeKind kind);

private:
    struct Slot {
        Routine::Handle handle{};
        const void* owner = nullptr;
        std::uint64_t id = 0;  ///< 0: free
        double wake = 0;
        TimeKind kind = TimeKind::Game;
        bool killed = false;
        bool running = false;
    };
    struct Due {
        double wake;
        std::uint64_t seq;
        std::uint32_t slot;
        std::uint64_t id;
        bool operator>(const Due& o) const { return wake != o.wake ? wake > o.wake : seq > o.seq; }
    };
    using Queue = std::priority_queue<Due, std::vector<Due>, std::greater<>>;

    void run(std::uint32_t slot);
    void release(std::uint32_t slot);
    Queue& queue(TimeKind k) { return k == TimeKind::Game ? gameQueue_ : realQueue_; }
    [[nodiscard]] const Queue& queue(TimeKind k) const { return k == TimeKind::Game ? gameQueue_ : realQueue_; }

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    Queue gameQueue_, realQueue_;
    std::vector<Due> dueScratch_;
    std::uint64_t nextId_ = 1;
    std::uint64_t seq_ = 0;
    std::size_t live_ = 0;
    double gameNow_ = 0, realNow_ = 0;
};

}  // namespace bv
