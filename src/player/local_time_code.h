#pragma once
#include <date/date.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

namespace date {
class time_zone;
}

namespace bv {

/// The stored form of a local date and time ("bonusOldTime"): the signed decimal text of a
/// 64-bit word whose bits 0 to 61 count 100 ns ticks since 0001-01-01 00:00 UTC up to the
/// instant (an instant before that epoch is stored as ticks + 2^62), bit 62 is 0 and bit
/// 63 is 1, the mark of a local time; the text is therefore negative.
namespace localTimeCode {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using LocalTime = date::local_time<Ticks>;
using Instant = date::sys_time<Ticks>;

/// Ticks of 0001-01-01 00:00 (the epoch) to 9999-12-31 23:59:59.9999999: the local times
/// the form can hold.
inline constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

}  // namespace localTimeCode

/// Encodes the instant at which `zone` reads `local`. A local time that the zone skips or
/// repeats at a change of offset maps as date::choose::earliest does: a skipped time to
/// the instant of the jump, a repeated one to its earlier instant.
/// Throws std::out_of_range for a local time before year 1 or after year 9999.
[[nodiscard]] std::string encodeLocalTime(localTimeCode::LocalTime local, const date::time_zone& zone);

/// Encodes an instant directly (a clock's "now"): no zone is needed, since the form holds
/// the instant. Throws std::out_of_range for an instant more than a day outside the
/// years 1 to 9999.
[[nodiscard]] std::string encodeInstant(localTimeCode::Instant instant);

/// The local time in `zone` of a stored text; nullopt when the text is not a 64-bit
/// decimal integer or its time falls outside the years 1 to 9999. The two top bits say how
/// the ticks count: 1x (local mark, bit 62 ignored): the instant, shown in `zone`;
/// 01: an instant in UTC, shown in `zone`; 00: the local wall time itself, with no zone.
[[nodiscard]] std::optional<localTimeCode::LocalTime> decodeLocalTime(std::string_view text,
                                                                      const date::time_zone& zone);

/// The instant of a stored text (a wall time of kind 00 is placed in `zone` as
/// encodeLocalTime does); nullopt as for decodeLocalTime.
[[nodiscard]] std::optional<localTimeCode::Instant> decodeInstant(std::string_view text,
                                                                  const date::time_zone& zone);

}  // namespace bv
