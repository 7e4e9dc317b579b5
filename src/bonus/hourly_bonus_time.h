#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace date {
class time_zone;
}

namespace bv::hourlyBonusTime {

/// Seconds from one collection to the next. An hour is measured between instants, not
/// between wall-clock readings, so a change to or from summer time inside the hour neither
/// shortens nor doubles the wait.
inline constexpr std::int64_t kPeriodSeconds = 3600;

using Instant = std::chrono::sys_time<std::chrono::microseconds>;

/// Whole seconds (rounded down) from the stored collection time to `now`; negative when
/// the clock reads earlier than the collection. nullopt when never collected (the text is
/// empty or "nothing") or when the text is not a stored time.
[[nodiscard]] std::optional<std::int64_t> secondsSinceCollection(std::string_view stored, Instant now,
                                                                 const date::time_zone& zone);

/// Whether the bonus may be collected `elapsed` seconds after the last collection
/// (nullopt: never collected).
[[nodiscard]] inline bool ready(std::optional<std::int64_t> elapsed) { return !elapsed || *elapsed >= kPeriodSeconds; }

/// The countdown: whole minutes and seconds left, each with at least two digits ("59:58";
/// after the clock was moved back, more than 60 minutes: "70:00").
[[nodiscard]] std::string countdownText(std::int64_t elapsed);

}  // namespace bv::hourlyBonusTime
