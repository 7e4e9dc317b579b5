#pragma once
#include <chrono>
#include <string>

namespace date {
class time_zone;
}

namespace bv {

/// The local wall clock: the current instant and the time-zone rules that turn it into
/// local time. The system clock reads the machine's; tests and the driver use a virtual one.
class WallClock {
public:
    using TimePoint = std::chrono::sys_time<std::chrono::microseconds>;

    virtual ~WallClock() = default;
    /// The current instant (UTC).
    [[nodiscard]] virtual TimePoint now() const = 0;
    /// The zone whose rules give local time.
    [[nodiscard]] virtual const date::time_zone& zone() const = 0;
    /// Called once a frame with the real time that has passed; a virtual clock moves on.
    virtual void advance(double /*realSeconds*/) {}
};

}  // namespace bv
