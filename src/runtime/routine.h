#pragma once
// Timed routines: C++20 coroutines that suspend for a span of game or real time.
//
//   Routine countWin(double amount) {
//       co_await waitSeconds(0.1);
//       ...
//   }
//   startRoutine(countWin(50));   // from a component; runs up to its first wait at once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace bv {

class Scheduler;

enum class TimeKind : std::uint8_t { Game, Real };

/// Identifies a started routine; stays unique for the life of the scheduler.
struct RoutineId {
    std::uint64_t value = 0;
    [[nodiscard]] bool isNull() const { return value == 0; }
    friend bool operator==(const RoutineId&, const RoutineId&) = default;
};

class Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        std::uint32_t slot = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Hands the coroutine frame to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

/// Awaitable returned by waitSeconds / waitRealSeconds. A wait of zero or less still
/// suspends until the next frame.
struct Wait {
    double seconds;
    TimeKind kind;

    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

/// Suspend for this many seconds of game time.
inline Wait waitSeconds(double seconds) { return {seconds, TimeKind::Game}; }
/// Suspend for this many seconds of real time (unaffected by the time scale).
inline Wait waitRealSeconds(double seconds) { return {seconds, TimeKind::Real}; }

}  // namespace bv
