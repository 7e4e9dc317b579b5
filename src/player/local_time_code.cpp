/*
 * Turns instants and wall times into signed decimal text and back. Encoding takes a local time
 * through the zone to an instant, then to ticks with the top bit set. Decoding parses the word,
 * sorts it by its two top bits into an instant or a bare wall time, and applies the zone last.
 */
#include "player/local_time_code.h"

#include <date/tz.h>

#include <charconv>
#include <stdexcept>
#include <system_error>

namespace bv {

namespace {

using namespace localTimeCode;

constexpr std::uint64_t kTickBits = (std::uint64_t{1} << 62) - 1;
constexpr std::uint64_t kLocalMark = std::uint64_t{1} << 63;
constexpr std::uint64_t kUtcMark = std::uint64_t{1} << 62;
constexpr std::int64_t kTickCeiling = std::int64_t{1} << 62;
constexpr std::int64_t kTicksPerDay = 864'000'000'000;

constexpr date::sys_days kEpoch = date::sys_days{date::year{1} / 1 / 1};

std::int64_t ticksSinceEpoch(Instant instant) { return (instant - kEpoch).count(); }
Instant instantAt(std::int64_t ticks) { return Instant{kEpoch.time_since_epoch()} + Ticks{ticks}; }
std::int64_t wallTicks(LocalTime local) { return (local - date::local_days{kEpoch.time_since_epoch()}).count(); }
LocalTime wallAt(std::int64_t ticks) { return LocalTime{kEpoch.time_since_epoch()} + Ticks{ticks}; }

bool inRange(std::int64_t ticks) { return ticks >= 0 && ticks <= kMaxTicks; }

std::optional<std::int64_t> parseWord(std::string_view text) {
    std::int64_t word = 0;
    const char* const end = text.data() + text.size();
    // from_chars takes a leading "-" but no "+" or spaces; the check on stop turns away trailing
    // characters, as in "12x".
    const auto [stop, ec] = std::from_chars(text.data(), end, word);
    if (ec != std::errc{} || stop != end) return std::nullopt;
    return word;
}

// What a stored word says: an instant, or a bare wall time.
struct Decoded {
    std::optional<Instant> instant;
    std::optional<LocalTime> wall;
};

std::optional<Decoded> decodeWord(std::string_view text) {
    const std::optional<std::int64_t> word = parseWord(text);
    if (!word.has_value()) return std::nullopt;
    const auto bits = static_cast<std::uint64_t>(*word);
    auto ticks = static_cast<std::int64_t>(bits & kTickBits);
    if ((bits & kLocalMark) != 0) {
        // An instant up to a day before the epoch was stored as ticks + 2^62.
        if (ticks > kTickCeiling - kTicksPerDay) ticks -= kTickCeiling;
        // Not range-checked here: an instant one hour before the epoch is valid in a zone two
        // hours ahead, where it reads 01:00. decodeLocalTime checks after the conversion.
        return Decoded{instantAt(ticks), std::nullopt};
    }
    if (!inRange(ticks)) return std::nullopt;
    if ((bits & kUtcMark) != 0) return Decoded{instantAt(ticks), std::nullopt};
    return Decoded{std::nullopt, wallAt(ticks)};
}

}  // namespace

std::string encodeInstant(Instant instant) {
    const std::int64_t ticks = ticksSinceEpoch(instant);
    // The extra day leaves room for the zone's offset, which can place a valid local time just
    // outside these years.
    if (ticks < -kTicksPerDay || ticks > kMaxTicks + kTicksPerDay)
        throw std::out_of_range("encodeInstant: the instant is outside the years 1 to 9999");
    const std::uint64_t stored = static_cast<std::uint64_t>(ticks < 0 ? ticks + kTickCeiling : ticks);
    // The ticks stay below 2^62, so bit 62 is 0. The epoch itself gives "-9223372036854775808".
    return std::to_string(static_cast<std::int64_t>(stored | kLocalMark));
}

std::string encodeLocalTime(LocalTime local, const date::time_zone& zone) {
    if (!inRange(wallTicks(local)))
        throw std::out_of_range("encodeLocalTime: the local time is outside the years 1 to 9999");
    return encodeInstant(zone.to_sys(local, date::choose::earliest));
}

std::optional<LocalTime> decodeLocalTime(std::string_view text, const date::time_zone& zone) {
    const std::optional<Decoded> decoded = decodeWord(text);
    if (!decoded.has_value()) return std::nullopt;
    const LocalTime local = decoded->wall.has_value() ? *decoded->wall : zone.to_local(*decoded->instant);
    if (!inRange(wallTicks(local))) return std::nullopt;
    return local;
}

std::optional<Instant> decodeInstant(std::string_view text, const date::time_zone& zone) {
    const std::optional<LocalTime> local = decodeLocalTime(text, zone);
    if (!local.has_value()) return std::nullopt;
    const std::optional<Decoded> decoded = decodeWord(text);
    // A stored instant is returned as it is, since going back through the local time would turn
    // the later pass of a repeated hour into the earlier one. decoded needs no check, as
    // decodeLocalTime has already accepted the same text.
    return decoded->instant.has_value() ? *decoded->instant : zone.to_sys(*local, date::choose::earliest);
}

}  // namespace bv
