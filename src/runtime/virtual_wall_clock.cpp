/*
 * Keeps an instant in whole microseconds plus the fraction left over, and converts it to and from
 * local time through a zone looked up by name. Both ways of setting a local time end in setNow,
 * which also drops the fraction. Changing the zone leaves the instant alone, so only the local
 * reading shifts.
 */
#include "runtime/virtual_wall_clock.h"

#include <date/tz.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace bv {

namespace {
// A failed lookup leaves as std::invalid_argument with the name in the message. In setZone it
// throws before the assignment, so the old zone stays in use.
const date::time_zone* zoneNamed(std::string_view name) {
    try {
        return date::locate_zone(name);
    } catch (const std::exception&) {
        throw std::invalid_argument("Unknown time zone '" + std::string(name) + "'");
    }
}
}  // namespace

VirtualWallClock::VirtualWallClock(std::string_view zoneName, TimePoint start)
    : now_(start), zone_(zoneNamed(zoneName)) {}

void VirtualWallClock::advance(double realSeconds) {
    // About 285,000 years: well inside the microsecond counter, far beyond any frame.
    constexpr double kLongestStep = 9e18;
    const double total = carryMicroseconds_ + realSeconds * 1e6;
    // Both tests are negated so that NaN, which fails every comparison, returns as well. The upper
    // bound keeps the cast below inside the range of a 64-bit integer.
    if (!(realSeconds >= 0.0) || !(total < kLongestStep)) return;
    // Two frames of 1/60 s: the first total is 16666.67, which adds 16666 and carries 0.67; the
    // second is 16667.33, which adds 16667 and carries 0.33.
    const double whole = std::floor(total);
    now_ += std::chrono::microseconds{static_cast<std::int64_t>(whole)};
    carryMicroseconds_ = total - whole;
}

void VirtualWallClock::setNow(TimePoint instant) {
    now_ = instant;
    carryMicroseconds_ = 0.0;
}

void VirtualWallClock::setZone(std::string_view zoneName) { zone_ = zoneNamed(zoneName); }

void VirtualWallClock::setLocal(LocalTime local) { setNow(zone_->to_sys(local, date::choose::earliest)); }

void VirtualWallClock::setLocal(int year, int month, int day, int hour, int minute, int second) {
    // Years of the common era only, as four digits write them: the stored collection time
    // counts from 0001-01-01, and a year 0 or below would wrap it.
    const bool yearOk = year >= 1 && year <= 9999;
    const date::year_month_day date{date::year{yearOk ? year : 0}, date::month{static_cast<unsigned>(month)},
                                    date::day{static_cast<unsigned>(day)}};
    const bool timeOk = hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
    // Month and day are tested as ints because the date types keep them in one byte, where 257
    // would turn into 1. date.ok() then catches days that the month lacks, such as 30 February.
    if (!yearOk || month < 1 || month > 12 || day < 1 || day > 31 || !date.ok() || !timeOk)
        throw std::invalid_argument("Not a local date and time: " + std::to_string(year) + "-" +
                                    std::to_string(month) + "-" + std::to_string(day) + " " +
                                    std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                                    std::to_string(second));
    setLocal(LocalTime{date::local_days{date} + std::chrono::hours{hour} + std::chrono::minutes{minute} +
                       std::chrono::seconds{second}});
}

VirtualWallClock::LocalTime VirtualWallClock::localNow() const { return zone_->to_local(now_); }

}  // namespace bv
