#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "runtime/services/notification_service.h"

namespace bv {

class WallClock;

/// Local notifications in the page: each is shown at its time through the browser's
/// notification permission, when the player has granted it (the page asks only when the
/// player turns notifications on); without the permission nothing is shown and the bonus is
/// simply ready in the lobby. A timer of the page holds each one, so a notification lives as
/// long as the page does.
class BrowserNotificationService final : public NotificationService {
public:
    explicit BrowserNotificationService(const WallClock& clock) : clock_(clock) {}
    void registerChannel(const NotificationChannel& channel) override;
    std::int64_t sendNotification(const Notification& notification, const std::string& channelId) override;

private:
    const WallClock& clock_;
    std::map<std::string, NotificationChannel, std::less<>> channels_;
    std::int64_t lastId_ = 0;
};

}  // namespace bv
