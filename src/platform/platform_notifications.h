#pragma once
#include <filesystem>
#include <memory>
#include <optional>

#include "runtime/services/notification_service.h"

namespace bv {

class WallClock;

/// The platform's local-notification service for a playing session: on the desktop the one
/// that keeps notifications in the player's `database` and hands them to the desktop, in the
/// browser the one that shows them through the page's notification permission.
[[nodiscard]] std::unique_ptr<NotificationService> makePlatformNotifications(
    const std::optional<std::filesystem::path>& database, const WallClock& clock);

}  // namespace bv
