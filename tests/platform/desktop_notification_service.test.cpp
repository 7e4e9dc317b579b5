/*
 * Checks reminders from scheduling to delivery, on a virtual clock and with a callback standing in
 * for the desktop. Most tests register a channel, send with a local fire time, move the clock and
 * call deliverDue(), then compare its count with what the callback saw and what stored() kept.
 * Some close the service and open a second one on the same database file to imitate a restart, and
 * one lets the service's own thread deliver. The last tests call deliverWithNotifySend() directly,
 * steering it through environment variables and a small script.
 */
#include "platform/desktop_notification_service.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unistd.h>

#include "runtime/virtual_wall_clock.h"

namespace bv {
namespace {

using namespace std::chrono_literals;
using State = DesktopNotificationService::State;

// Sends refer to this channel by its id, "25". One test uses the unregistered "99" to get a
// reminder without a channel.
const NotificationChannel kChannel{"25", "Default Channel", "Generic notifications", NotificationImportance::High};

// The result carries no time zone; the service reads it in the zone of its clock, which is Berlin
// in these tests.
std::chrono::local_seconds local(int y, int mo, int d, int h, int mi) {
    return std::chrono::local_days{std::chrono::year{y} / mo / d} + std::chrono::hours{h} + std::chrono::minutes{mi};
}

/// A service on a virtual clock with no thread; the desktop is a list that takes or refuses.
class NotificationTest : public ::testing::Test {
protected:
    // With background off, nothing is delivered until a test calls deliverDue(), so each test
    // decides the moment. The callback refers to the fixture, so a service must not outlive its
    // test.
    std::unique_ptr<DesktopNotificationService> make(const std::optional<std::filesystem::path>& db = std::nullopt) {
        return std::make_unique<DesktopNotificationService>(
            db, clock,
            [this](const std::string& title, const std::string& text, NotificationImportance importance) {
                // The attempt is recorded before the answer is given, so refused notifications
                // appear in the list too. Importance is written as its number; High gives 2.
                shown.push_back(title + " / " + text + " / " + std::to_string(static_cast<int>(importance)));
                // Read at each delivery, so a test can change the answer of a service it has
                // already made.
                return desktopTakes;
            },
            /*background=*/false);
    }
    VirtualWallClock clock{"Europe/Berlin"};
    std::vector<std::string> shown;
    bool desktopTakes = true;
};

// The fire time is past midnight, so the date has to count as well as the hour. One second early
// gives 0, the exact second gives 1, and a further call gives 0 because the entry stays stored but
// is marked Delivered.
TEST_F(NotificationTest, DeliversOnceWhenItsLocalTimeComes) {
    auto service = make();
    clock.setLocal(2024, 6, 1, 23, 30, 0);
    service->registerChannel(kChannel);
    service->registerChannel(kChannel);  // again: harmless
    const auto id = service->sendNotification({"Brightvault", "Hourly Bonus is ready to collect!", local(2024, 6, 2, 0, 30)}, "25");
    EXPECT_EQ(service->deliverDue(), 0);
    clock.setLocal(2024, 6, 2, 0, 29, 59);
    EXPECT_EQ(service->deliverDue(), 0);
    clock.setLocal(2024, 6, 2, 0, 30, 0);
    EXPECT_EQ(service->deliverDue(), 1);
    EXPECT_EQ(service->deliverDue(), 0);
    EXPECT_EQ(shown, (std::vector<std::string>{"Brightvault / Hourly Bonus is ready to collect! / 2"}));
    const auto kept = service->stored();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].id, id);
    EXPECT_EQ(kept[0].channelId, "25");
    EXPECT_EQ(kept[0].state, State::Delivered);
}

TEST_F(NotificationTest, LocalFireTimesFollowTheZonesRules) {
    auto service = make();
    service->registerChannel(kChannel);
    // 22:30 in Berlin in summer is 20:30 UTC; 02:30 on the spring-forward night does not
    // exist and fires when the clocks jump (01:00 UTC).
    service->sendNotification({"a", "summer", local(2024, 7, 1, 22, 30)}, "25");
    // This one fires months before the first but is expected second below: stored() is compared in
    // sending order, not by fire time.
    service->sendNotification({"b", "gap", local(2024, 3, 31, 2, 30)}, "25");
    const auto kept = service->stored();
    ASSERT_EQ(kept.size(), 2u);
    // Turns a UTC instant into microseconds since the epoch, the unit of fireAtMicros.
    const auto utc = [](std::chrono::sys_seconds s) {
        return std::chrono::duration_cast<std::chrono::microseconds>(s.time_since_epoch()).count();
    };
    EXPECT_EQ(kept[0].fireAtMicros, utc(std::chrono::sys_days{2024y / 7 / 1} + 20h + 30min));
    EXPECT_EQ(kept[1].fireAtMicros, utc(std::chrono::sys_days{2024y / 3 / 31} + 1h));
}

// Both reminders were due at 11:00 and the clock stands at 12:00, so a single call handles them
// both.
TEST_F(NotificationTest, RefusedOrChannelLessNotificationsAreMarkedAndNotRetried) {
    auto service = make();
    clock.setLocal(2024, 6, 1, 12, 0, 0);
    service->registerChannel(kChannel);
    desktopTakes = false;
    service->sendNotification({"t", "refused", local(2024, 6, 1, 11, 0)}, "25");
    service->sendNotification({"t", "no channel", local(2024, 6, 1, 11, 0)}, "99");
    // The count covers only what the desktop accepted, so it is 0 even though one notification was
    // offered.
    EXPECT_EQ(service->deliverDue(), 0);
    EXPECT_EQ(shown.size(), 1u);  // the channel-less one never reached the desktop
    desktopTakes = true;
    // The desktop would accept now, but an entry marked Undelivered is final and is not offered
    // again.
    EXPECT_EQ(service->deliverDue(), 0);
    EXPECT_EQ(shown.size(), 1u);
    for (const auto& n : service->stored()) EXPECT_EQ(n.state, State::Undelivered) << n.text;
}

TEST_F(NotificationTest, ScheduledNotificationsSurviveAClosedGame) {
    // The process id in the name keeps test runs at the same time apart. A leftover file is
    // removed first, as its old entries would otherwise be delivered too.
    const auto db = std::filesystem::temp_directory_path() / ("bv-notify-" + std::to_string(::getpid()) + ".sqlite3");
    std::filesystem::remove(db);
    clock.setLocal(2024, 6, 1, 12, 0, 0);
    {
        // The inner block ends the first service, so the second one can know the reminder only
        // from the file.
        auto service = make(db);
        service->registerChannel(kChannel);
        service->sendNotification({"t", "later", local(2024, 6, 1, 13, 0)}, "25");
    }
    clock.setLocal(2024, 6, 1, 14, 0, 0);
    auto again = make(db);
    // No channel is registered with this second service, yet the reminder goes out, so the earlier
    // registration still counts after a restart.
    EXPECT_EQ(again->deliverDue(), 1);
    // The service is destroyed before its files are deleted.
    again.reset();
    // SQLite may keep a write-ahead log and a shared-memory file beside the database. Removing one
    // that does not exist is no error.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db.string() + suffix);
}

TEST_F(NotificationTest, AReminderKeptAcrossARestartGoesOnceWhenDue) {
    // The game is closed at 12:30 and started again before or after the 13:00 fire time.
    for (int restartMinute : {40, 10}) {
        const auto db = std::filesystem::temp_directory_path() /
                        ("bv-notify-restart-" + std::to_string(::getpid()) + "-" + std::to_string(restartMinute) + ".sqlite3");
        std::filesystem::remove(db);
        // Minute 40 means a restart at 12:40, before the fire time, and minute 10 means 13:10,
        // after it.
        const int restartHour = restartMinute == 10 ? 13 : 12;
        clock.setLocal(2024, 6, 1, 12, 0, 0);
        std::int64_t id = 0;
        {
            auto service = make(db);
            service->registerChannel(kChannel);
            id = service->sendNotification({"Brightvault", "Hourly Bonus is ready to collect!", local(2024, 6, 1, 13, 0)}, "25");
            clock.setLocal(2024, 6, 1, 12, 30, 0);
            EXPECT_EQ(service->deliverDue(), 0);
        }
        clock.setLocal(2024, 6, 1, restartHour, restartMinute, 0);
        // The list belongs to the fixture and would carry the first round's entry into the second.
        shown.clear();
        auto again = make(db);
        const auto kept = again->stored();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].id, id);
        EXPECT_EQ(kept[0].text, "Hourly Bonus is ready to collect!");
        const bool due = restartHour == 13;
        // After the 13:10 restart the overdue reminder goes out at once and the later call finds
        // nothing. After the 12:40 restart this call finds nothing and the next one, at 13:00,
        // delivers it.
        EXPECT_EQ(again->deliverDue(), due ? 1 : 0) << restartHour << ":" << restartMinute;
        // In the 13:10 round this sets the clock back ten minutes, which must not bring the
        // delivered reminder up again.
        clock.setLocal(2024, 6, 1, 13, 0, 0);
        EXPECT_EQ(again->deliverDue(), due ? 0 : 1) << "delivered once, at its time";
        EXPECT_EQ(shown.size(), 1u);
        again.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db.string() + suffix);
    }
}

TEST_F(NotificationTest, AnInstantGivenWithTheLocalTimeSaysWhichOfARepeatedHourIsMeant) {
    // 02:30 happens twice in Berlin on 2024-10-27: first at 00:30 UTC, then at 01:30 UTC.
    auto service = make();
    service->registerChannel(kChannel);
    const auto second = std::chrono::sys_days{2024y / 10 / 27} + 1h + 30min;
    // The fourth value is the exact instant; the local time alone fits both passes of the hour.
    Notification n{"t", "second 02:30", local(2024, 10, 27, 2, 30), second};
    service->sendNotification(n, "25");
    // The same notification is sent again without the instant, so the two stored entries differ
    // only in how the repeated hour is resolved.
    n.fireAt.reset();
    service->sendNotification(n, "25");
    const auto kept = service->stored();
    ASSERT_EQ(kept.size(), 2u);
    const auto micros = [](std::chrono::sys_seconds s) {
        return std::chrono::duration_cast<std::chrono::microseconds>(s.time_since_epoch()).count();
    };
    EXPECT_EQ(kept[0].fireAtMicros, micros(second));
    EXPECT_EQ(kept[1].fireAtMicros, micros(second - 1h)) << "without it, the first";
}

/// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    void set(const char* name, const std::optional<std::string>& value) {
        // Only the first call for a name saves the old value. Saving on a second call would record
        // this test's own setting and restore that.
        if (!saved_.contains(name)) {
            const char* v = std::getenv(name);
            // An unset variable is kept as nullopt, which is not the same as one set to an empty
            // string.
            saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
        }
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    // Names that were unset before are removed again instead of being left empty.
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// Every reminder is already an hour overdue when sent, so the thread can deliver without the clock
// ever moving.
TEST_F(NotificationTest, TheBackgroundThreadDeliversWhatTheGameSendsMeanwhile) {
    // The game's thread keeps sending while the service's own thread delivers; the desktop
    // here is a list guarded by a lock, and the test waits on it, not on a clock.
    const auto db = std::filesystem::temp_directory_path() / ("bv-notify-thread-" + std::to_string(::getpid()) + ".sqlite3");
    std::filesystem::remove(db);
    clock.setLocal(2024, 6, 1, 12, 0, 0);
    constexpr int kCount = 20;
    // The lock, the condition variable and the list are declared outside the block because the
    // service's thread uses them until the service is destroyed.
    std::mutex m;
    std::condition_variable cv;
    std::vector<std::string> desktop;
    {
        DesktopNotificationService service(
            db, clock,
            [&](const std::string&, const std::string& text, NotificationImportance) {
                // This runs on the service's thread while the test's thread may be reading the
                // list.
                std::lock_guard lock(m);
                desktop.push_back(text);
                cv.notify_all();
                return true;
            },
            /*background=*/true);
        service.registerChannel(kChannel);
        for (int i = 0; i < kCount; ++i)
            service.sendNotification({"t", std::to_string(i), local(2024, 6, 1, 11, 0)}, "25");
        // Declared after the service, so it is released first when the block ends. Otherwise the
        // callback could wait for the lock while the destructor waits for the thread.
        std::unique_lock lock(m);
        // The condition is tested before waiting, so deliveries made during the sending loop are
        // not missed. The 30 seconds only limit how long a failing run hangs.
        ASSERT_TRUE(cv.wait_for(lock, 30s, [&] { return desktop.size() == kCount; }));
    }  // joins the thread
    // No lock is needed once the thread has been joined. The exact count also rules out a reminder
    // delivered twice.
    EXPECT_EQ(desktop.size(), static_cast<std::size_t>(kCount));
    auto again = make(db);
    const auto kept = again->stored();
    EXPECT_EQ(kept.size(), static_cast<std::size_t>(kCount));
    for (const auto& n : kept) EXPECT_EQ(n.state, State::Delivered) << n.text;
    again.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db.string() + suffix);
}

// Both variables matter: one would name the bus directly, the other a directory in which a default
// bus could be found.
TEST(NotifySend, WithoutASessionBusNothingIsDelivered) {
    ScopedEnvironment env;
    env.set("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    env.set("XDG_RUNTIME_DIR", "/nonexistent-bv-runtime");
    EXPECT_FALSE(deliverWithNotifySend("Brightvault", "-- not an option", NotificationImportance::High));
}

/// A stand-in `notify-send` first on the PATH that writes the arguments it got, one a line.
class FakeNotifySend : public ::testing::Test {
protected:
    // The PATH is replaced, not extended, so a real notify-send on the computer cannot be picked
    // up. A bus address is set because without any bus nothing is delivered, as the test above
    // shows.
    void SetUp() override {
        std::filesystem::create_directories(dir);
        program(0);
        env.set("PATH", dir.string());
        env.set("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent-bv-bus");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Can be called again to replace the script with one that exits differently.
    void program(int exitStatus) {
        const auto p = dir / "notify-send";
        // The stream is a temporary that closes at the end of this statement, so the script is
        // fully written before it is made executable and run.
        std::ofstream(p) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << (dir / "args").string()
                         << "'\nexit " << exitStatus << "\n";
        std::filesystem::permissions(p, std::filesystem::perms::owner_all);
    }
    // Each line is taken as one argument, so an argument containing a line break would come back
    // as two entries.
    std::vector<std::string> arguments() const {
        std::ifstream in(dir / "args");
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("bv-notify-send-" + std::to_string(::getpid()));
    ScopedEnvironment env;
};

// If a shell read the title or the text, the marker file would appear. The text also starts with a
// dash, and it must arrive unchanged behind the "--" that ends the options.
TEST_F(FakeNotifySend, TextsArePlainArgumentsAfterTheOptionsAndNoShellSeesThem) {
    const std::string marker = (dir / "ran").string();
    const std::string title = "$(touch " + marker + ")";
    const std::string text = "-u critical; `touch " + marker + "` | echo >" + marker + " * ~";
    EXPECT_TRUE(deliverWithNotifySend(title, text, NotificationImportance::Low));
    EXPECT_EQ(arguments(), (std::vector<std::string>{"--app-name=Brightvault", "--urgency=low", "--", title, text}));
    EXPECT_FALSE(std::filesystem::exists(marker));

    EXPECT_TRUE(deliverWithNotifySend("t", "b", NotificationImportance::High));
    EXPECT_EQ(arguments().at(1), "--urgency=normal");  // never critical: it would not expire
}

// Covers two failures: a program that runs but exits with 3, and one that cannot be found because
// the PATH holds only this folder.
TEST_F(FakeNotifySend, AFailingOrMissingProgramMeansNotDelivered) {
    program(3);
    EXPECT_FALSE(deliverWithNotifySend("t", "b", NotificationImportance::Default));
    std::filesystem::remove(dir / "notify-send");
    EXPECT_FALSE(deliverWithNotifySend("t", "b", NotificationImportance::Default));
}

}  // namespace
}  // namespace bv
