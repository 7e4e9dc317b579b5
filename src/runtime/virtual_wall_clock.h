#pragma once
#include <date/date.h>

#include <chrono>
#include <string_view>

#include "runtime/wall_clock.h"

namespace bv {

/// A wall clock that tests and the driver set and move by hand, with a zone chosen by name
/// ("Europe/Berlin"). It only moves when told: by `advance` (each frame) or by the setters.
class VirtualWallClock final : public WallClock {
public:
    using LocalTime = date::local_time<std::chrono::microseconds>;

    /// 2020-01-01 00:00:00 UTC: a fixed start, so that runs repeat.
    static constexpr TimePoint kDefaultStart{std::chrono::seconds{1577836800}};

    /// Throws std::invalid_argument when the zone name is not in the time-zone database.
    explicit VirtualWallClock(std::string_view zoneName = "Etc/UTC", TimePoint start = kDefaultStart);

    [[nodiscard]] TimePoint now() const override { return now_; }
    [[nodiscard]] const date::time_zone& zone() const override { return *zone_; }
    /// Moves on by `realSeconds`; fractions of a microsecond are carried to the next call,
    /// so sixty frames of 1/60 s make exactly one second. Negative, non-finite or absurdly
    /// large steps are ignored (the setters make jumps).
    void advance(double realSeconds) override;

    void setNow(TimePoint instant);
    void setZone(std::string_view zoneName);
    /// Sets the instant at which the zone's local time reads `local`. A local time that the
    /// zone skips (the hour lost when summer time starts) gives the instant the clocks
    /// jumped, which reads as the first local time after the gap (02:30 in a zone that jumps
    /// from 02:00 to 03:00 reads 03:00); a local time that occurs twice (the hour repeated
    /// when summer time ends) gives the earlier instant, still on summer time.
    void setLocal(LocalTime local);
    /// The same from fields; throws std::invalid_argument for a date or time that does not exist
    /// on the calendar (2023-02-29, 24:00, a minute of 60) or a year outside 1 to 9999.
    void setLocal(int year, int month, int day, int hour, int minute, int second);
    /// The current local time in the clock's zone.
    [[nodiscard]] LocalTime localNow() const;

private:
    TimePoint now_;
    const date::time_zone* zone_;
    double carryMicroseconds_ = 0.0;
};

}  // namespace bv
