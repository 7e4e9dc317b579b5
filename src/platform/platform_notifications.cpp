/*
 * Builds the desktop service on the given database and clock, leaving delivery through notify-send
 * and the background thread at their defaults.
 */
#include "platform/platform_notifications.h"

#include "platform/desktop_notification_service.h"

namespace bv {

std::unique_ptr<NotificationService> makePlatformNotifications(const std::optional<std::filesystem::path>& database,
                                                               const WallClock& clock) {
    return std::make_unique<DesktopNotificationService>(database, clock);
}

}  // namespace bv
