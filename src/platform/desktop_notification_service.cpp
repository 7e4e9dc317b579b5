/*
 * Stores notifications in SQLite and shows each one through a replaceable deliverer once its fire
 * time has passed. sendNotification inserts a pending row and wakes the worker; the worker
 * delivers what is due, looks up the next fire time and sleeps until then or for a minute,
 * whichever is shorter. A delivery attempt moves a row to delivered or undelivered, which takes it
 * out of later passes. The mutex covers the database and the wake flag but is released while the
 * deliverer runs, so a slow desktop does not block senders.
 */
#include "platform/desktop_notification_service.h"

#include <date/tz.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <exception>

#include "runtime/wall_clock.h"

// POSIX leaves this declaration to the program. Passing it on gives the child the game's own
// environment, including the session bus variables.
extern char** environ;

namespace bv {

namespace {

// Fire times are wall-clock times, but a sleep measures elapsed time. The cap makes the worker
// read the clock again at least once a minute while idle, so a clock that was set forward is
// noticed.
constexpr auto kLongestWait = std::chrono::seconds(60);

// These words are stored in the state column, and the queries and the table default spell out
// 'pending' themselves. Changing one here would no longer match rows already saved.
const char* stateName(DesktopNotificationService::State s) {
    switch (s) {
        case DesktopNotificationService::State::Pending: return "pending";
        case DesktopNotificationService::State::Delivered: return "delivered";
        case DesktopNotificationService::State::Undelivered: return "undelivered";
    }
    return "pending";
}

DesktopNotificationService::State stateOf(const std::string& s) {
    if (s == "delivered") return DesktopNotificationService::State::Delivered;
    if (s == "undelivered") return DesktopNotificationService::State::Undelivered;
    // Any text other than the two final states reads as Pending.
    return DesktopNotificationService::State::Pending;
}

bool haveSessionBus() {
    if (const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS"); a && *a) return true;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) {
        // Without an explicit address, the usual socket is looked for: a runtime folder of
        // /run/user/1000 gives /run/user/1000/bus. Only its existence is tested, not whether
        // anything answers.
        const std::string bus = std::string(run) + "/bus";
        return access(bus.c_str(), F_OK) == 0;
    }
    return false;
}

}  // namespace

bool deliverWithNotifySend(const std::string& title, const std::string& text, NotificationImportance importance) {
    if (!haveSessionBus()) return false;
    std::string urgency = importance == NotificationImportance::Low ? "--urgency=low" : "--urgency=normal";
    std::string app = "--app-name=Brightvault";
    // argv needs writable char pointers, hence the local copies, which must live until the spawn
    // returns. The "--" keeps a title such as "-5 coins" from being read as an option.
    std::string program = "notify-send", endOfOptions = "--", t = title, b = text;
    char* argv[] = {program.data(), app.data(), urgency.data(), endOfOptions.data(), t.data(), b.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets /dev/null for all three streams, so it neither reads the game's input nor
    // prints to its terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Searches PATH and returns the error number itself instead of setting errno. A program that
    // cannot be started shows up either here or as exit status 127 below; both end in false.
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    // Blocks until the child exits and reaps it, so no zombie is left. A signal that interrupts
    // the wait only repeats it.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

DesktopNotificationService::DesktopNotificationService(const std::optional<std::filesystem::path>& database,
                                                       const WallClock& clock, NotificationDeliverer deliver,
                                                       bool background)
    : clock_(clock), deliver_(std::move(deliver)), db_(database) {
    db_.execute(
        "CREATE TABLE IF NOT EXISTS notification_channels ("
        " id TEXT PRIMARY KEY, name TEXT NOT NULL, description TEXT NOT NULL, importance INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS notifications ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT, channel TEXT NOT NULL, title TEXT NOT NULL, body TEXT NOT NULL,"
        " fire_at_us INTEGER NOT NULL, state TEXT NOT NULL DEFAULT 'pending');");
    // Comes after the tables are created, because run queries them straight away.
    if (background) worker_ = std::jthread([this](std::stop_token stop) { run(stop); });
}

DesktopNotificationService::~DesktopNotificationService() {
    // Not joinable when no worker was started. The join also waits for a deliverDue pass in
    // progress, with all the notifications it has already collected.
    if (worker_.joinable()) {
        worker_.request_stop();
        wake_cv_.notify_all();
        worker_.join();
    }
}

std::int64_t DesktopNotificationService::nowMicros() const {
    // No cast is made here, so the clock's time points must count microseconds to be comparable
    // with fire_at_us.
    return clock_.now().time_since_epoch().count();
}

void DesktopNotificationService::registerChannel(const NotificationChannel& channel) {
    std::lock_guard lock(mutex_);
    // Registering an id again updates its row. deliverDue reads the importance at delivery, so the
    // change also reaches notifications already waiting.
    SqliteConnection::Statement s(db_,
                                  "INSERT INTO notification_channels (id, name, description, importance)"
                                  " VALUES (?1, ?2, ?3, ?4) ON CONFLICT (id) DO UPDATE SET"
                                  " name = excluded.name, description = excluded.description,"
                                  " importance = excluded.importance");
    s.bind(1, channel.id).bind(2, channel.name).bind(3, channel.description);
    s.bind(4, static_cast<std::int64_t>(channel.importance));
    s.step();
}

std::int64_t DesktopNotificationService::sendNotification(const Notification& n, const std::string& channelId) {
    // Without the instant, a local time that the clock skips (a spring-forward gap) fires
    // at the gap's end, and one that happens twice fires at the first.
    const date::local_seconds local{n.fireTime.time_since_epoch()};
    const auto at = n.fireAt ? *n.fireAt : clock_.zone().to_sys(local, date::choose::earliest);
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(at.time_since_epoch()).count();
    std::int64_t id = 0;
    {
        // The lock spans the insert and lastInsertId, since another insert on this connection in
        // between would change the id returned.
        std::lock_guard lock(mutex_);
        SqliteConnection::Statement s(db_,
                                      "INSERT INTO notifications (channel, title, body, fire_at_us)"
                                      " VALUES (?1, ?2, ?3, ?4)");
        s.bind(1, channelId).bind(2, n.title).bind(3, n.text).bind(4, static_cast<std::int64_t>(micros)).step();
        id = db_.lastInsertId();
        // The flag outlasts the signal: if the worker is busy delivering, its next wait sees wake_
        // and returns at once.
        wake_ = true;
    }
    wake_cv_.notify_all();
    return id;
}

int DesktopNotificationService::deliverDue() {
    struct Due {
        std::int64_t id;
        std::string title, text;
        std::optional<std::int64_t> importance;  ///< none: the channel was never registered
    };
    std::vector<Due> due;
    {
        // The due rows are copied out first, so that lock and statement are both released before
        // any deliverer is called.
        std::lock_guard lock(mutex_);
        SqliteConnection::Statement s(db_,
                                      "SELECT n.id, n.title, n.body, c.importance FROM notifications n"
                                      " LEFT JOIN notification_channels c ON c.id = n.channel"
                                      " WHERE n.state = 'pending' AND n.fire_at_us <= ?1 ORDER BY n.fire_at_us, n.id");
        s.bind(1, nowMicros());
        while (s.step()) {
            Due d{s.integer(0), s.text(1), s.text(2), std::nullopt};
            // The left join gives NULL for an unknown channel, which reads as empty text; a stored
            // importance of 0 reads as "0" and is kept.
            if (!s.text(3).empty()) d.importance = s.integer(3);
            due.push_back(std::move(d));
        }
    }
    int delivered = 0;
    for (const Due& d : due) {
        bool ok = false;
        if (d.importance) {
            // Keeps a stored number within the range 0 to 2 before the cast: 7 becomes 2.
            const auto importance = static_cast<NotificationImportance>(std::clamp<std::int64_t>(*d.importance, 0, 2));
            try {
                ok = deliver_ && deliver_(d.title, d.text, importance);
            } catch (const std::exception&) {
                ok = false;
            }
        }
        delivered += ok ? 1 : 0;
        // Each result is saved right after its own attempt. If the game dies between the two, the
        // row is still pending and is shown again at a later pass.
        std::lock_guard lock(mutex_);
        SqliteConnection::Statement s(db_, "UPDATE notifications SET state = ?1 WHERE id = ?2");
        s.bind(1, stateName(ok ? State::Delivered : State::Undelivered)).bind(2, d.id).step();
    }
    return delivered;
}

std::optional<std::int64_t> DesktopNotificationService::nextDueMicros() {
    std::lock_guard lock(mutex_);
    SqliteConnection::Statement s(db_, "SELECT min(fire_at_us) FROM notifications WHERE state = 'pending'");
    // min() over no rows still returns one row, holding NULL, so a successful step alone does not
    // mean that something is pending.
    if (s.step() && !s.text(0).empty()) return s.integer(0);
    return std::nullopt;
}

std::vector<DesktopNotificationService::Stored> DesktopNotificationService::stored() {
    std::lock_guard lock(mutex_);
    SqliteConnection::Statement s(db_, "SELECT id, channel, title, body, fire_at_us, state FROM notifications ORDER BY id");
    std::vector<Stored> out;
    while (s.step()) out.push_back({s.integer(0), s.text(1), s.text(2), s.text(3), s.integer(4), stateOf(s.text(5))});
    return out;
}

void DesktopNotificationService::run(std::stop_token stop) {
    while (!stop.stop_requested()) {
        try {
            deliverDue();
        } catch (const std::exception&) {
            // A database that cannot be read now is tried again at the next wake-up.
        }
        std::chrono::microseconds wait = kLongestWait;
        try {
            // A notification due in 5 seconds gives a wait of 5 seconds, one due in 2 hours gives
            // 60, and one already overdue gives 0. If the lookup throws, the full minute stands.
            if (auto next = nextDueMicros())
                wait = std::clamp(std::chrono::microseconds(*next - nowMicros()), std::chrono::microseconds(0),
                                  std::chrono::microseconds(kLongestWait));
        } catch (const std::exception&) {
        }
        std::unique_lock lock(mutex_);
        // Ends on a stop request, on wake_ or on the timeout; the last two both lead to another
        // delivery pass. wake_ is cleared under the same lock, so a send after that sets it anew
        // and is not lost.
        wake_cv_.wait_for(lock, stop, wait, [this] { return wake_; });
        wake_ = false;
    }
}

}  // namespace bv
