/*
 * Turns a notification's fire time into a delay from the game's clock and leaves the wait to the
 * page, provided the channel was registered first.
 */
#include "platform/browser/browser_notifications.h"

#include <emscripten.h>

#include <date/tz.h>

#include "platform/platform_notifications.h"
#include "runtime/wall_clock.h"

namespace bv {

void BrowserNotificationService::registerChannel(const NotificationChannel& channel) {
    // Registering an id again replaces the earlier channel.
    channels_[channel.id] = channel;
}

std::int64_t BrowserNotificationService::sendNotification(const Notification& notification,
                                                          const std::string& channelId) {
    if (!channels_.contains(channelId)) return 0;  // as a phone drops one on an unknown channel
    const auto now = std::chrono::floor<std::chrono::seconds>(clock_.now());
    std::chrono::sys_seconds at;
    if (notification.fireAt) {
        at = *notification.fireAt;
    } else {
        const date::local_seconds local{notification.fireTime.time_since_epoch()};
        // A local time that occurs twice, when clocks go back, means the first of the two.
        at = clock_.zone().to_sys(local, date::choose::earliest);
    }
    // A time already past gives 0 rather than a negative delay; one 90 s ahead gives 90000.
    const double delayMs = static_cast<double>(std::max<std::int64_t>(0, (at - now).count())) * 1000.0;
    // The page's bvNotifications (web/shell/game.js) shows it when the time comes, if allowed.
    EM_ASM({ if (globalThis.bvNotifications) globalThis.bvNotifications.schedule(UTF8ToString($0), UTF8ToString($1), $2); },
           notification.title.c_str(), notification.text.c_str(), delayMs);
    // Ids start at 1, which leaves 0 to mean dropped.
    return ++lastId_;
}

std::unique_ptr<NotificationService> makePlatformNotifications(const std::optional<std::filesystem::path>&,
                                                               const WallClock& clock) {
    return std::make_unique<BrowserNotificationService>(clock);
}

}  // namespace bv
