/*
 * Checks the coding of times as the decimal text of a 64-bit number: 62 bits count ticks of 100 ns
 * from 0001-01-01, and the two bits above say how to read them. encodeLocalTime finds the instant
 * of a wall time in a zone and encodeInstant stores one directly. The decoders give back a wall
 * time or an instant for a zone, or nothing for a bad text. Zone rules come from the date
 * library's time zone database, which the cases need at run time.
 */
#include <date/tz.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

#include "player/local_time_code.h"

namespace bv {
namespace {

using namespace std::chrono_literals;
using localTimeCode::Instant;
using localTimeCode::LocalTime;
using localTimeCode::Ticks;

// The library owns the zone and throws for a name it does not know, so the pointer can be
// dereferenced at once.
const date::time_zone& zone(const char* name) { return *date::locate_zone(name); }

// Local and UTC times are different types, so a wall time cannot be compared with an instant by
// mistake.
LocalTime local(int y, unsigned mo, unsigned d, int h, int mi, int s = 0) {
    return LocalTime{date::local_days{date::year{y} / mo / d} + std::chrono::hours{h} + std::chrono::minutes{mi} +
                     std::chrono::seconds{s}};
}
Instant utc(int y, unsigned mo, unsigned d, int h, int mi, int s = 0) {
    return Instant{date::sys_days{date::year{y} / mo / d} + std::chrono::hours{h} + std::chrono::minutes{mi} +
                   std::chrono::seconds{s}};
}
// The texts are negative when the top bit is set. Converting to unsigned works modulo 2^64 and
// gives back the raw bits: "-9223372036854775808" becomes 1 << 63.
std::uint64_t word(const std::string& text) { return static_cast<std::uint64_t>(std::stoll(text)); }

// An Instant is a plain std::chrono time point, so lookup by argument alone would not find the
// date library's output operator. The using declaration brings it in.
template <class TimePoint>
std::string shown(TimePoint time) {
    using date::operator<<;
    std::ostringstream out;
    out << time;
    return out.str();
}

constexpr std::uint64_t kLowBits = (std::uint64_t{1} << 62) - 1;
// One past the largest tick count, and the modulus for instants before the epoch.
constexpr std::uint64_t kTickCeiling = std::uint64_t{1} << 62;

TEST(LocalTimeCode, PinnedInstantsAndBitLayout) {
    // 0001-01-01 00:00 UTC is tick 0: only the local mark is set.
    EXPECT_EQ(encodeInstant(utc(1, 1, 1, 0, 0)), "-9223372036854775808");
    const std::string y2000 = encodeInstant(utc(2000, 1, 1, 0, 0));
    // 2000-01-01 is 730119 days after the epoch, at 864,000,000,000 ticks a day:
    // 630822816000000000. With bit 63 set, the signed value is that minus 9223372036854775808.
    EXPECT_EQ(y2000, "-8592549220854775808");
    const std::uint64_t bits = word(y2000);
    EXPECT_EQ(bits >> 63, 1U);
    EXPECT_EQ((bits >> 62) & 1U, 0U);
    EXPECT_EQ(bits & kLowBits, 630822816000000000U);
    // A local time is stored as its instant: the same text from any zone.
    EXPECT_EQ(encodeLocalTime(local(2000, 1, 1, 0, 0), zone("Etc/UTC")), y2000);
    // Kolkata is 5 h 30 min ahead, so 05:30 there is midnight UTC.
    EXPECT_EQ(encodeLocalTime(local(2000, 1, 1, 5, 30), zone("Asia/Kolkata")), y2000);
    // Berlin is on summer time in July, so noon there is stored as 10:00 UTC.
    EXPECT_EQ(encodeLocalTime(local(2024, 7, 1, 12, 0), zone("Europe/Berlin")), "-8584817788854775808");
}

// Each row fixes the instant as well as the wall time read back, as a skipped or repeated time
// leaves a choice. On Lord Howe Island 01:45 on 7 April comes twice. The first is still 11 hours
// ahead of UTC, so it is 14:45 UTC on the day before.
TEST(LocalTimeCode, LocalTimesRoundTripAcrossZonesAndOffsetChanges) {
    const struct {
        const char* zone;
        LocalTime local;
        Instant instant;
        LocalTime decoded;  // differs from `local` only for a time the zone skips
    } cases[] = {
        {"Europe/Berlin", local(2024, 7, 1, 12, 0), utc(2024, 7, 1, 10, 0), local(2024, 7, 1, 12, 0)},
        {"Europe/Berlin", local(2024, 3, 31, 1, 59, 59), utc(2024, 3, 31, 0, 59, 59), local(2024, 3, 31, 1, 59, 59)},
        // 02:00 to 03:00 does not exist: the instant of the jump.
        {"Europe/Berlin", local(2024, 3, 31, 2, 30), utc(2024, 3, 31, 1, 0), local(2024, 3, 31, 3, 0)},
        {"Europe/Berlin", local(2024, 3, 31, 3, 0), utc(2024, 3, 31, 1, 0), local(2024, 3, 31, 3, 0)},
        // 02:00 to 03:00 happens twice: the earlier, on summer time.
        {"Europe/Berlin", local(2024, 10, 27, 2, 30), utc(2024, 10, 27, 0, 30), local(2024, 10, 27, 2, 30)},
        {"Europe/Berlin", local(2024, 10, 27, 3, 0), utc(2024, 10, 27, 2, 0), local(2024, 10, 27, 3, 0)},
        {"America/New_York", local(2024, 1, 15, 9, 0), utc(2024, 1, 15, 14, 0), local(2024, 1, 15, 9, 0)},
        {"America/New_York", local(2024, 3, 10, 2, 30), utc(2024, 3, 10, 7, 0), local(2024, 3, 10, 3, 0)},
        {"America/New_York", local(2024, 11, 3, 1, 30), utc(2024, 11, 3, 5, 30), local(2024, 11, 3, 1, 30)},
        {"Asia/Kolkata", local(2024, 6, 1, 0, 0), utc(2024, 5, 31, 18, 30), local(2024, 6, 1, 0, 0)},
        // Half-hour summer time: 02:00 to 01:30 in April, 02:00 to 02:30 in October.
        {"Australia/Lord_Howe", local(2024, 4, 7, 1, 45), utc(2024, 4, 6, 14, 45), local(2024, 4, 7, 1, 45)},
        {"Australia/Lord_Howe", local(2024, 10, 6, 2, 15), utc(2024, 10, 5, 15, 30), local(2024, 10, 6, 2, 30)},
        {"Australia/Lord_Howe", local(2024, 10, 6, 2, 45), utc(2024, 10, 5, 15, 45), local(2024, 10, 6, 2, 45)},
    };
    for (const auto& c : cases) {
        const std::string text = encodeLocalTime(c.local, zone(c.zone));
        // Comparing with the text of the expected instant tests the encoder by itself. A round
        // trip alone would miss an error that encoder and decoder share.
        EXPECT_EQ(text, encodeInstant(c.instant)) << c.zone << " " << shown(c.local);
        EXPECT_EQ(decodeLocalTime(text, zone(c.zone)), c.decoded) << c.zone << " " << shown(c.local);
        EXPECT_EQ(decodeInstant(text, zone(c.zone)), c.instant) << c.zone << " " << shown(c.local);
    }
}

TEST(LocalTimeCode, InstantsRoundTripThroughTheRepeatedHour) {
    // Where the local time is ambiguous the stored instant still tells the two apart.
    const date::time_zone& berlin = zone("Europe/Berlin");
    // These quarter hours run from 01:00 to 03:00 on Berlin clocks and show 02:00 to 02:45 twice,
    // first on summer time and then on winter time.
    for (Instant instant = utc(2024, 10, 26, 23, 0); instant <= utc(2024, 10, 27, 2, 0); instant += 15min) {
        const std::string text = encodeInstant(instant);
        EXPECT_EQ(decodeInstant(text, berlin), instant) << shown(instant);
        // The way from an instant to a wall time has one answer, even in the repeated hour.
        EXPECT_EQ(decodeLocalTime(text, berlin), berlin.to_local(instant)) << shown(instant);
    }
    const Instant fine = utc(2024, 7, 1, 10, 0) + Ticks{1234567};  // 100 ns resolution
    EXPECT_EQ(decodeInstant(encodeInstant(fine), berlin), fine);
}

TEST(LocalTimeCode, AnInstantBeforeTheEpochIsStoredModulo2To62) {
    // Berlin's local mean time is 53 min 28 s ahead: 00:30 local is 23 min 28 s before the epoch.
    const date::time_zone& berlin = zone("Europe/Berlin");
    const LocalTime early = local(1, 1, 1, 0, 30);
    const std::string text = encodeLocalTime(early, berlin);
    // 23 min 28 s is 1408 s, or 14,080,000,000 ticks. The negative count wraps round to just under
    // 2^62.
    EXPECT_EQ(word(text) & kLowBits, kTickCeiling - 14'080'000'000U);
    // The wrap stays inside the low 62 bits, so the two top bits are still 10.
    EXPECT_EQ(word(text) >> 62, 2U);
    // The decoder has to read a count this close to 2^62 as a negative one.
    EXPECT_EQ(decodeLocalTime(text, berlin), early);
}

TEST(LocalTimeCode, TheLatestLocalTimeRoundTrips) {
    const date::time_zone& newYork = zone("America/New_York");  // its instant lies past the last tick
    // 9,999,999 ticks is one short of a second. New York is 5 hours behind in winter, so the
    // instant falls in the year 10000, and a range check on the instant instead of the wall time
    // would refuse it.
    const LocalTime last = local(9999, 12, 31, 23, 59, 59) + Ticks{9'999'999};
    EXPECT_EQ(decodeLocalTime(encodeLocalTime(last, newYork), newYork), last);
}

TEST(LocalTimeCode, LocalTimesOutsideYears1To9999AreNotEncoded) {
    const date::time_zone& utcZone = zone("Etc/UTC");
    // The last second before year 1. The next line takes the first moment after year 9999, so both
    // edges are covered.
    EXPECT_THROW((void)encodeLocalTime(local(0, 12, 31, 23, 59, 59), utcZone), std::out_of_range);
    EXPECT_THROW((void)encodeLocalTime(local(10000, 1, 1, 0, 0), utcZone), std::out_of_range);
    EXPECT_THROW((void)encodeInstant(utc(-1, 1, 1, 0, 0)), std::out_of_range);
}

TEST(LocalTimeCode, TheKindBitsSayHowTheTicksCount) {
    const date::time_zone& berlin = zone("Europe/Berlin");
    const std::uint64_t ticks2000 = 630822816000000000U;
    // The reverse of word(): raw bits to signed decimal text. It builds kinds that the encoders
    // are not seen to write here.
    const auto text = [](std::uint64_t bits) { return std::to_string(static_cast<std::int64_t>(bits)); };
    // 10 and 11: an instant, shown in the zone (bit 62 is ignored).
    EXPECT_EQ(decodeLocalTime(text(ticks2000 | (2ULL << 62)), berlin), local(2000, 1, 1, 1, 0));
    EXPECT_EQ(decodeLocalTime(text(ticks2000 | (3ULL << 62)), berlin), local(2000, 1, 1, 1, 0));
    // 01: an instant in UTC, shown in the zone.
    EXPECT_EQ(decodeLocalTime(text(ticks2000 | (1ULL << 62)), berlin), local(2000, 1, 1, 1, 0));
    // 00: the wall time itself, in whatever zone.
    EXPECT_EQ(decodeLocalTime(text(ticks2000), berlin), local(2000, 1, 1, 0, 0));
    // With kind 00 the ticks are Berlin's own midnight, and the zone is needed to find the
    // instant: one hour earlier in UTC.
    EXPECT_EQ(decodeInstant(text(ticks2000), berlin), utc(1999, 12, 31, 23, 0));
}

// The texts cover stray characters, numbers one beyond each end of the signed 64-bit range, and
// numbers that fit but hold no valid time. 3155378976000000000 is the first tick of the year
// 10000.
TEST(LocalTimeCode, TextsThatAreNotATimeDecodeToNothing) {
    const date::time_zone& berlin = zone("Europe/Berlin");
    for (const char* junk : {"", "nothing", "12abc", " -1", "-1 ", "+5", "1.5", "--1", "9223372036854775808",
                             "-9223372036854775809",
                             "3155378976000000000",    // a wall time past 9999
                             "-4611687746427387904"}) {  // an instant far past 9999
        // The last text holds a count two days short of 2^62. That is too far back to be taken for
        // an instant before the epoch, unlike the 23 min 28 s above.
        EXPECT_EQ(decodeLocalTime(junk, berlin), std::nullopt) << junk;
        EXPECT_EQ(decodeInstant(junk, berlin), std::nullopt) << junk;
    }
    const std::string megabyte(std::size_t{1} << 20, '7');
    EXPECT_EQ(decodeLocalTime(megabyte, berlin), std::nullopt);
}

}  // namespace
}  // namespace bv
