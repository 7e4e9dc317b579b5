/*
 * Checks the conversion between instants and local time in the virtual clock, and the choice of
 * zone in the system clock. Expected values come from utc() for instants and local() for wall
 * time, so the expectations use no zone rules of their own. The virtual clock is moved by
 * setLocal, setNow and advance and read back through now and localNow. The system clock tests
 * change the process-wide TZ variable through ScopedTz, which puts it back at the end of its
 * block.
 */
#include <date/tz.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "runtime/system_wall_clock.h"
#include "runtime/virtual_wall_clock.h"

namespace bv {
namespace {

using namespace std::chrono_literals;
using TimePoint = WallClock::TimePoint;

// The time of day is added as durations, so nothing here rejects a field out of range: an hour of
// 24 would simply give the next day's midnight.
TimePoint utc(int y, unsigned mo, unsigned d, int h, int mi, int s = 0) {
    return TimePoint{date::sys_days{date::year{y} / mo / d} + std::chrono::hours{h} + std::chrono::minutes{mi} +
                     std::chrono::seconds{s}};
}
// Carries no zone, so it can name a wall time that a zone skips, such as 02:30 in Berlin on 31
// March 2024.
VirtualWallClock::LocalTime local(int y, unsigned mo, unsigned d, int h, int mi, int s = 0) {
    return VirtualWallClock::LocalTime{date::local_days{date::year{y} / mo / d} + std::chrono::hours{h} +
                                       std::chrono::minutes{mi} + std::chrono::seconds{s}};
}

TEST(VirtualClockLocalTime, SetLocalUsesTheZoneRules) {
    const struct {
        const char* zone;
        int y, mo, d, h, mi;
        TimePoint instant;
    } cases[] = {
        {"Europe/Berlin", 2024, 7, 1, 12, 0, utc(2024, 7, 1, 10, 0)},
        {"Europe/Berlin", 2024, 1, 1, 12, 0, utc(2024, 1, 1, 11, 0)},
        {"Europe/Berlin", 2024, 3, 31, 2, 30, utc(2024, 3, 31, 1, 0)},    // skipped: the jump
        {"Europe/Berlin", 2024, 10, 27, 2, 30, utc(2024, 10, 27, 0, 30)},  // repeated: the earlier
        {"America/New_York", 2024, 11, 3, 1, 30, utc(2024, 11, 3, 5, 30)},
        {"Asia/Kolkata", 2024, 6, 1, 0, 0, utc(2024, 5, 31, 18, 30)},
    };
    // Berlin at noon is 10:00 UTC in July (+2) and 11:00 in January (+1). On 31 March clocks jump
    // from 02:00 to 03:00 at 01:00 UTC, so the skipped 02:30 becomes that instant. On 27 October
    // 02:30 happens at 00:30 and at 01:30 UTC, and the first is taken.
    for (const auto& c : cases) {
        VirtualWallClock clock(c.zone);
        clock.setLocal(c.y, c.mo, c.d, c.h, c.mi, 0);
        EXPECT_EQ(clock.now(), c.instant) << c.zone << " " << c.mo << "/" << c.d << " " << c.h << ":" << c.mi;
        EXPECT_EQ(clock.zone().name(), c.zone);
    }
    VirtualWallClock berlin("Europe/Berlin");
    // The overload taking a local time follows the same rule, and a skipped time does not read
    // back as it was set: 02:30 comes back as 03:00.
    berlin.setLocal(local(2024, 3, 31, 2, 30));
    EXPECT_EQ(berlin.localNow(), local(2024, 3, 31, 3, 0));
}

TEST(VirtualClockLocalTime, DatesAndTimesOffTheCalendarAreRefused) {
    VirtualWallClock clock;
    const TimePoint before = clock.now();
    // 67556 - 65536 = 2020, so the year has to be checked before it is narrowed. Years 0 and 10000
    // lie just outside the accepted range.
    const int bad[][6] = {{2023, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0},
                          {2024, 1, 0, 0, 0, 0},  {2024, 4, 31, 0, 0, 0}, {2024, 1, 1, 24, 0, 0},
                          {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, 60}, {2024, 1, 1, -1, 0, 0},
                          {67556, 1, 1, 0, 0, 0},  // would wrap to a valid year in 16 bits
                          {0, 1, 1, 0, 0, 0},     {-1, 12, 31, 0, 0, 0}, {-32767, 1, 1, 0, 0, 0},
                          {10000, 1, 1, 0, 0, 0}};
    for (const auto& f : bad)
        EXPECT_THROW(clock.setLocal(f[0], f[1], f[2], f[3], f[4], f[5]), std::invalid_argument) << f[0] << "-" << f[1];
    // A refused call must leave the clock as it was, with none of the fields applied.
    EXPECT_EQ(clock.now(), before);
    EXPECT_THROW(VirtualWallClock("Mars/Olympus_Mons"), std::invalid_argument);
    EXPECT_THROW(clock.setZone("Nowhere"), std::invalid_argument);
}

TEST(VirtualClockLocalTime, AdvanceCarriesFractionsOfAMicrosecond) {
    VirtualWallClock clock("Etc/UTC", utc(2024, 1, 1, 0, 0));
    // A frame is 16666.67 microseconds. Cutting each of the 216000 steps to 16666 would lose two
    // thirds of a microsecond a time, 0.144 s over the hour, so the remainder has to be carried
    // between calls.
    for (int frame = 0; frame < 60 * 3600; ++frame) clock.advance(1.0 / 60.0);
    EXPECT_EQ(clock.now(), utc(2024, 1, 1, 1, 0));  // an hour of frames, to the microsecond
    clock.advance(0.25);
    EXPECT_EQ(clock.now(), utc(2024, 1, 1, 1, 0) + 250ms);
}

TEST(VirtualClockLocalTime, AdvanceIgnoresStepsThatCannotBeTime) {
    VirtualWallClock clock;
    const TimePoint start = clock.now();
    // 1e300 seconds is finite but far beyond what a 64-bit count of microseconds holds, so a test
    // for infinity and NaN alone would not be enough.
    for (const double step : {-1.0, std::nan(""), std::numeric_limits<double>::infinity(), 1e300})
        clock.advance(step);
    EXPECT_EQ(clock.now(), start);
    EXPECT_EQ(start, VirtualWallClock::kDefaultStart);
}

TEST(VirtualClockLocalTime, SetNowAndSetZone) {
    VirtualWallClock clock("Europe/Berlin");
    clock.setNow(utc(2024, 10, 27, 0, 30));
    EXPECT_EQ(clock.localNow(), local(2024, 10, 27, 2, 30));
    clock.setNow(utc(2024, 10, 27, 1, 30));
    EXPECT_EQ(clock.localNow(), local(2024, 10, 27, 2, 30));  // the same wall time an hour later
    clock.setZone("Australia/Lord_Howe");
    EXPECT_EQ(clock.now(), utc(2024, 10, 27, 1, 30));  // changing the zone keeps the instant
    // Lord Howe is at +11:00 in its summer time, hence 01:30 UTC reads as 12:30.
    EXPECT_EQ(clock.localNow(), local(2024, 10, 27, 12, 30));
}

class ScopedTz {
public:
    explicit ScopedTz(const char* value) {
        // The old value is copied into a string because setenv may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", value, 1);
    }
    // A variable that was unset is removed again, since an empty TZ is not the same as none.
    ~ScopedTz() { old_ ? ::setenv("TZ", old_->c_str(), 1) : ::unsetenv("TZ"); }
    ScopedTz(const ScopedTz&) = delete;
    ScopedTz& operator=(const ScopedTz&) = delete;

private:
    std::optional<std::string> old_;
};

TEST(SystemClockLocalZone, TakesTheZoneNamedByTz) {
    {
        const ScopedTz tz("Asia/Kolkata");
        EXPECT_EQ(SystemWallClock().zone().name(), "Asia/Kolkata");
    }
    {
        // The leading colon is POSIX notation and is not part of the zone's name.
        const ScopedTz tz(":Europe/Berlin");
        EXPECT_EQ(SystemWallClock().zone().name(), "Europe/Berlin");
    }
    {
        const ScopedTz tz("CET-1CEST");  // a rule, not a name: the system's zone
        // Which zone this gives depends on the machine, so only the presence of a name is checked.
        EXPECT_FALSE(SystemWallClock().zone().name().empty());
    }
}

TEST(SystemClockLocalZone, NowIsTheSystemClock) {
    const SystemWallClock clock;
    const auto difference = clock.now() - std::chrono::system_clock::now();
    EXPECT_LT(std::chrono::abs(difference), 1min);
}

}  // namespace
}  // namespace bv
