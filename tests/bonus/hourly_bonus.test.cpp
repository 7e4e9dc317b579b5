/*
 * Drives the hourly bonus panel with a virtual clock and a settings store, checking when it can be
 * collected, what it pays and which reminder it sends. A test picks a zone and builds the scene
 * with open(), sets the local time with at(), collects, and then uses lookAt() to reach a later
 * moment with the countdown freshly stepped. The store outlives world.unloadScene(), so a test
 * that opens several scenes carries the balance and the collection time from one to the next
 * unless it resets them.
 */
#include "bonus/hourly_bonus.h"

#include <date/tz.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "player/local_time_code.h"
#include "progression/game_scene.h"
#include "scripted_services/recording_notification_service.h"

namespace bv::test {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

/// The real bonus panel (assets/parts/hourly_bonus.json) beside a credit text and the sound
/// player, with a notification service that records what it is sent.
class HourlyBonusTest : public GameSceneTest {
protected:
    // Provided before any scene is built. The world keeps the address of `notes`, so tests empty
    // the recorder by assigning to it in place.
    HourlyBonusTest() { world.provide<NotificationService>(&notes); }

    void open(const char* zone = "Etc/UTC") {
        clock.setZone(zone);
        // Defaults go in only where nothing is stored, so a test can choose its own values first,
        // and reopening keeps the balance already earned.
        if (store.getString("balanceDouble").empty()) store.setString("balanceDouble", "1000");
        if (store.getString("notificationStatus").empty()) store.setString("notificationStatus", "on");
        build(Json::array({textObject("creditText"), part("sound_manager"), part("hourly_bonus")}));
        // Drops the sounds started by building the scene, so a test sees only those its own
        // actions start.
        world.takeStartedSounds();
    }
    void at(int y, int mo, int d, int h, int mi, int s = 0) { clock.setLocal(y, mo, d, h, mi, s); }
    // Both faces are checked: if both or neither were active, ready() and waiting() would both be
    // false.
    bool ready() { return object("collectAfter").activeSelf() && !object("collectBefore").activeSelf(); }
    bool waiting() { return !object("collectAfter").activeSelf() && object("collectBefore").activeSelf(); }
    /// Moves the clock so that it reads `since` after `from` once one more real second has
    /// passed, then lets that second pass, so the countdown has taken a step at that moment.
    void lookAt(WallClock::TimePoint from, seconds since) {
        clock.setNow(from + since - 1s);
        run(1.0);
    }
    /// Collects between frames, so the collection falls on the whole second the clock was
    /// set to; returns that moment.
    WallClock::TimePoint collect() {
        panel().collectBonus();
        return clock.now();
    }
    HourlyBonus& panel() { return *object("hourlyBonus").component<HourlyBonus>(); }

    RecordingNotificationService notes;
};

TEST_F(HourlyBonusTest, NeverCollectedShowsTheReadyFaceAndCollectingPaysFiveThousand) {
    at(2024, 6, 1, 12, 0, 0);
    open();
    EXPECT_TRUE(ready());
    click("collectBonus");
    const auto collectedAt = clock.now();
    EXPECT_TRUE(waiting());
    EXPECT_EQ(text("timeText"), "60:00");
    const auto stored = store.getString("bonusOldTime");
    // The stored text is decoded with the clock's zone and compared at the precision of the stored
    // ticks, since the clock's own time may be finer.
    EXPECT_EQ(decodeInstant(stored, clock.zone()), time_point_cast<localTimeCode::Ticks>(collectedAt));
    EXPECT_EQ(stored.front(), '-') << "the local-time mark makes the stored number negative";
    EXPECT_EQ(world.takeStartedSounds(), (std::vector<std::string>{"winCountSound", "coinSound"}))
        << "the count's ticks and the coin burst's shower";
    EXPECT_GT(object("bonusCoins").children().size(), 0u) << "coin burst";

    // Midway through the count the text reads 1,000 + 2,500, half of the bonus, while the stored
    // balance has not moved. The next 0.6 seconds finish the count, and only then is the full
    // 5,000 stored.
    run(0.55);
    EXPECT_EQ(balance(), "1000") << "counting shows the rise but stores nothing yet";
    EXPECT_EQ(text("creditText"), "3,500");
    run(0.6);
    EXPECT_EQ(balance(), "6000");
    EXPECT_EQ(text("creditText"), "6,000");
    EXPECT_EQ(world.takeStartedSounds(), std::vector<std::string>{"winCoundEndSound"});
    EXPECT_FALSE(object("winCountSound").audio()->playing);
}

TEST_F(HourlyBonusTest, TheCountdownRunsToTheHourAndTurnsReadyExactlyThen) {
    at(2024, 6, 1, 12, 0, 0);
    open();
    const auto t0 = collect();
    struct Look {
        seconds since;
        bool ready;
        const char* shows;  ///< the countdown while waiting
    };
    // Each text is sixty minutes less the time passed: 60:00 - 02:02 = 57:58. One second before
    // the hour the panel still waits; at the hour itself it is ready.
    for (Look l : {Look{1s, false, "59:59"}, Look{2min + 2s, false, "57:58"}, Look{59min + 59s, false, "00:01"},
                   Look{60min, true, ""}}) {
        lookAt(t0, l.since);
        EXPECT_EQ(ready(), l.ready) << l.since.count();
        if (!l.ready) {
            EXPECT_EQ(text("timeText"), l.shows) << l.since.count();
        }
    }
}

TEST_F(HourlyBonusTest, ACollectionAcrossMidnightCountsOnInEveryZone) {
    // Collected at 23:30 local time, looked at 00:10: twenty minutes left.
    for (const char* zone : {"Etc/UTC", "Asia/Kolkata", "Pacific/Kiritimati", "America/Los_Angeles"}) {
        // Puts the panel back to never collected. Otherwise the previous zone's collection could
        // still be running and collect() would be refused.
        store.setString("bonusOldTime", "nothing");
        clock.setZone(zone);
        open(zone);
        at(2024, 12, 31, 23, 30);
        const auto t0 = collect();
        lookAt(t0, 40min);
        // Confirms that the local date really rolled over: 23:30 plus 40 minutes is 00:10 on 1
        // January 2025.
        EXPECT_EQ(clock.localNow(), VirtualWallClock::LocalTime{date::local_days{date::year{2025} / 1 / 1}} + 10min) << zone;
        EXPECT_TRUE(waiting()) << zone;
        EXPECT_EQ(text("timeText"), "20:00") << zone;
        world.unloadScene();
    }
}

TEST_F(HourlyBonusTest, AChangeOfSummerTimeInsideTheHourNeitherPaysEarlyNorLocksTwoHours) {
    // An hour is sixty real minutes, whatever the wall clock does meanwhile.
    struct Case {
        const char* zone;
        int y, mo, d, h, mi;  ///< local collection time
        int readyH, readyMi;  ///< local time an hour later
    };
    // For the first case, 01:30 plus sixty real minutes reads 03:30, because the hour from 02:00
    // is skipped. In autumn the wall clock reads the same at both ends of the hour, so a countdown
    // based on local time would see no time pass.
    for (Case c : {Case{"America/New_York", 2024, 3, 10, 1, 30, 3, 30},  // clocks jump 02:00 -> 03:00
                   Case{"America/New_York", 2024, 11, 3, 1, 30, 1, 30},  // the first 01:30, then the second
                   Case{"Europe/Berlin", 2024, 3, 31, 1, 40, 3, 40},
                   Case{"Europe/Berlin", 2024, 10, 27, 2, 15, 2, 15}}) {  // 02:15 summer, then 02:15 winter
        store.setString("bonusOldTime", "nothing");
        clock.setZone(c.zone);
        open(c.zone);
        at(c.y, c.mo, c.d, c.h, c.mi);
        // Leaves only this case's reminder in the recorder, so that sent()[0] is the one just
        // scheduled.
        notes = {};
        const auto t0 = collect();
        lookAt(t0, 59min + 59s);
        EXPECT_TRUE(waiting()) << c.zone << " " << c.mo;
        EXPECT_EQ(text("timeText"), "00:01") << c.zone << " " << c.mo;
        lookAt(t0, 60min);
        EXPECT_TRUE(ready()) << c.zone << " " << c.mo;
        // Taking local midnight away from the local time leaves the time of day, of which the hour
        // is compared.
        const auto wall = date::floor<minutes>(clock.localNow());
        EXPECT_EQ(date::make_time(wall - date::floor<date::days>(wall)).hours().count(), c.readyH) << c.zone;
        // The reminder fires at that same instant, and its local time reads the same.
        ASSERT_EQ(notes.sent().size(), 1u);
        const Notification& n = notes.sent()[0].notification;
        ASSERT_TRUE(n.fireAt.has_value());
        EXPECT_EQ(*n.fireAt, time_point_cast<seconds>(t0) + 1h) << c.zone;
        // In the autumn cases this local time equals the collection's own, so only `fireAt`,
        // checked above, tells the two instants apart.
        EXPECT_EQ(n.fireTime.time_since_epoch(), (date::local_days{date::year{c.y} / c.mo / c.d} + hours{c.readyH} +
                                                   minutes{c.readyMi}).time_since_epoch())
            << c.zone;
        world.unloadScene();
    }
}

TEST_F(HourlyBonusTest, TheClockMovedBackKeepsWaitingWithMoreThanAnHourToGo) {
    at(2024, 6, 1, 12, 0, 0);
    open();
    const auto t0 = collect();
    // Ten minutes before the collection, the remaining time is 60 + 10 minutes, shown as 70:00 and
    // not cut to an hour.
    lookAt(t0, -10min);
    EXPECT_TRUE(waiting());
    EXPECT_EQ(text("timeText"), "70:00");
    world.unloadScene();
    open();  // a new scene reads the same
    EXPECT_TRUE(waiting());
}

// Only "on" sends a reminder; "noStatus" behaves like "off". The late collection time makes the
// reminder cross midnight: 23:30:15 on 1 June gives 00:30:15 on 2 June.
TEST_F(HourlyBonusTest, TheReminderIsSentForAnHourLaterOnlyWithNotificationsOn) {
    for (const char* status : {"on", "off", "noStatus"}) {
        store.setString("bonusOldTime", "nothing");
        store.setString("notificationStatus", status);
        open();
        at(2024, 6, 1, 23, 30, 15);
        notes = {};
        // Without this, the "Identifier: " line from the "on" round would still be in the log and
        // fail the rounds that expect none.
        world.log().clear();
        collect();
        const bool on = std::string(status) == "on";
        ASSERT_EQ(notes.sent().size(), on ? 1u : 0u) << status;
        ASSERT_EQ(notes.channels().size(), on ? 1u : 0u) << status;
        if (on) {
            const NotificationChannel& ch = notes.channels()[0];
            EXPECT_EQ(ch.id, "25");
            EXPECT_EQ(ch.name, "Default Channel");
            EXPECT_EQ(ch.description, "Generic notifications");
            EXPECT_EQ(ch.importance, NotificationImportance::High);
            const auto& sent = notes.sent()[0];
            EXPECT_EQ(sent.channelId, "25");
            EXPECT_EQ(sent.notification.title, "Brightvault");
            EXPECT_EQ(sent.notification.text, "Hourly Bonus is ready to collect!");
            EXPECT_EQ(sent.notification.fireTime.time_since_epoch(),
                      (date::local_days{date::year{2024} / 6 / 2} + 30min + 15s).time_since_epoch());
            EXPECT_TRUE(logged("Identifier: " + std::to_string(sent.id)));
        } else {
            EXPECT_FALSE(std::any_of(world.log().lines().begin(), world.log().lines().end(),
                                     [](const auto& l) { return l.text.starts_with("Identifier: "); }));
        }
        world.unloadScene();
    }
}

// The running value is not reset after a count. The second collection therefore finds it already
// at 5,000 and the credit lands within 0.1 seconds, where the first one needed about a second.
TEST_F(HourlyBonusTest, ASecondCollectionInTheSameSceneCreditsAtTheFirstStep) {
    at(2024, 6, 1, 12, 0, 0);
    open();
    const auto t0 = collect();
    run(2.0);  // whole seconds keep the countdown's steps on the clock's seconds
    EXPECT_EQ(balance(), "6000");
    lookAt(t0, 60min);
    ASSERT_TRUE(ready());
    collect();
    run(0.1);
    EXPECT_EQ(balance(), "11000") << "the running value already stands at 5,000";
    EXPECT_DOUBLE_EQ(panel().runningValue(), 5000);
    EXPECT_EQ(notes.sent().size(), 2u) << "each collection schedules one more";
}

TEST_F(HourlyBonusTest, CollectingIsRefusedWhileTheHourRuns) {
    at(2024, 6, 1, 12, 0, 0);
    open();
    click("collectBonus");
    // Long enough for the first count to finish and be stored, so a second payment would show as
    // 11000 instead of 6000.
    run(1.5);
    panel().collectBonus();  // a press that reaches the handler anyway
    run(1.5);
    EXPECT_EQ(balance(), "6000");
}

TEST_F(HourlyBonusTest, ABonusStillCountingWhenTheSceneGoesIsBookedOnce) {
    at(2024, 6, 1, 12, 0, 0);
    open();
    click("collectBonus");
    // At 0.3 seconds the count is still running and nothing is stored; unloading must then add the
    // whole 5,000, and add it once.
    run(0.3);
    world.unloadScene();
    EXPECT_EQ(balance(), "6000");
}

TEST_F(HourlyBonusTest, ATimeStoredBeforeTheSceneOpenedIsCountedFrom) {
    struct Case {
        const char* stored;  ///< "" : a collection 30 minutes ago
        bool ready;
        const char* shows;
    };
    at(2024, 6, 1, 12, 0, 0);
    const std::string halfHourAgo = encodeInstant(time_point_cast<localTimeCode::Ticks>(clock.now() - 30min));
    // Half an hour already gone leaves 30:00. Text that cannot be read as a time counts as never
    // collected, so the bonus is ready, and a line in the log names the bad text.
    for (Case c : {Case{"", false, "30:00"}, Case{"nothing", true, ""}, Case{"not a time", true, ""}}) {
        store.setString("bonusOldTime", *c.stored ? c.stored : halfHourAgo);
        open();
        EXPECT_EQ(ready(), c.ready) << c.stored;
        if (!c.ready) {
            EXPECT_EQ(text("timeText"), c.shows);
        }
        world.unloadScene();
    }
    EXPECT_TRUE(logged("hourly bonus: \"not a time\" is not a collection time"));
}

}  // namespace
}  // namespace bv::test
