/*
 * Looks up a time zone once, at construction, and reads the system clock on each call to now(), so
 * a later change of TZ has no effect on an existing clock.
 */
#include "runtime/system_wall_clock.h"

#include <date/tz.h>

#include <cstdlib>
#include <exception>
#include <string_view>

namespace bv {

namespace {
const date::time_zone* zoneFromEnvironment() {
    const char* tz = std::getenv("TZ");
    if (tz == nullptr) return nullptr;
    std::string_view name(tz);
    if (name.starts_with(':')) name.remove_prefix(1);
    // An empty TZ, or a lone ":", counts as unset.
    if (name.empty()) return nullptr;
    try {
        return date::locate_zone(name);
    } catch (const std::exception&) {
        return nullptr;  // a POSIX rule string such as "CET-1CEST": use the system's zone
    }
}

const date::time_zone* machineZone() {
    if (const date::time_zone* zone = zoneFromEnvironment()) return zone;
    try {
        return date::current_zone();
    } catch (const std::exception&) {
        return date::locate_zone("Etc/UTC");  // no /etc/localtime (bare containers)
    }
}
}  // namespace

SystemWallClock::SystemWallClock() : zone_(machineZone()) {}

WallClock::TimePoint SystemWallClock::now() const {
    // Rounds down explicitly, because a finer clock reading does not convert to microseconds by
    // itself.
    return std::chrono::floor<std::chrono::microseconds>(std::chrono::system_clock::now());
}

}  // namespace bv
