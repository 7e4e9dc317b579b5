#pragma once
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "runtime/services/notification_service.h"
#include "runtime/sqlite_connection.h"

namespace bv {

class WallClock;

/// Shows one notification on the desktop; true when the desktop took it.
using NotificationDeliverer =
    std::function<bool(const std::string& title, const std::string& text, NotificationImportance importance)>;

/// Hands the notification to the desktop's notification service through `notify-send`
/// (started directly, never through a shell; the texts are plain arguments). A low channel
/// shows with low urgency, the others with normal urgency (critical ones would never expire).
/// Without a D-Bus session, or without the program, nothing is delivered and false comes back.
bool deliverWithNotifySend(const std::string& title, const std::string& text, NotificationImportance importance);

/// The local-notification service of the desktop. Channels and notifications are kept in
/// the player's database (tables "notification_channels" and "notifications"), so one
/// scheduled for later survives the game being closed; a background thread delivers each
/// when its time has come while the game runs (one already due at start-up goes at once).
/// A notification the desktop does not take, or one on a channel never registered, is
/// marked undelivered and not tried again. Nothing here touches the game's state, so the
/// thread needs no part of the main loop.
class DesktopNotificationService final : public NotificationService {
public:
    /// `clock` gives the time and the zone that local fire times are read in; it must be
    /// safe to read from another thread (the system clock is). With `background` false no
    /// thread runs and the owner calls deliverDue (tests).
    DesktopNotificationService(const std::optional<std::filesystem::path>& database, const WallClock& clock,
                               NotificationDeliverer deliver = deliverWithNotifySend, bool background = true);
    ~DesktopNotificationService() override;
    DesktopNotificationService(const DesktopNotificationService&) = delete;
    DesktopNotificationService& operator=(const DesktopNotificationService&) = delete;

    void registerChannel(const NotificationChannel& channel) override;
    std::int64_t sendNotification(const Notification& notification, const std::string& channelId) override;

    /// Deliver every pending notification that is due; returns how many the desktop took.
    int deliverDue();

    enum class State { Pending, Delivered, Undelivered };
    struct Stored {
        std::int64_t id;
        std::string channelId, title, text;
        std::int64_t fireAtMicros;  ///< UTC, microseconds since 1970
        State state;
    };
    /// Every notification kept, in the order they were sent.
    [[nodiscard]] std::vector<Stored> stored();

private:
    void run(std::stop_token stop);
    [[nodiscard]] std::optional<std::int64_t> nextDueMicros();
    [[nodiscard]] std::int64_t nowMicros() const;

    const WallClock& clock_;
    NotificationDeliverer deliver_;
    std::mutex mutex_;  ///< guards db_ and wake_
    std::condition_variable_any wake_cv_;
    bool wake_ = false;
    SqliteConnection db_;
    std::jthread worker_;  // last: stops and joins before the rest goes
};

}  // namespace bv
