#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace bv {

enum class NotificationImportance : std::uint8_t { Low, Default, High };

/// A channel that notifications are sent on.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

/// A notification to show at a local date and time.
struct Notification {
    std::string title;
    std::string text;
    std::chrono::local_seconds fireTime{};
    /// The instant of `fireTime` when the sender knows it: a local time that the end of
    /// summer time repeats names two instants, and this says which one is meant.
    std::optional<std::chrono::sys_seconds> fireAt = std::nullopt;
};

/// The local-notification service of the device: channels, and notifications shown by the
/// desktop when their time comes. Delivery is the service's business; a notification that
/// cannot be shown is dropped without telling the game.
class NotificationService {
public:
    virtual ~NotificationService() = default;
    /// Register a channel (registering the same id again is harmless).
    virtual void registerChannel(const NotificationChannel& channel) = 0;
    /// Schedule a notification on a channel; returns its identifier.
    virtual std::int64_t sendNotification(const Notification& notification, const std::string& channelId) = 0;
};

}  // namespace bv
