/*
 * Runs a bonus that can be collected once an hour. The state is the collection time kept as text
 * in the store: calculateHours reads it, picks one of two faces and, while waiting, starts a
 * one-second routine that calls it again. collectBonus writes a new time and the owed credits in
 * one transaction, starts the count-up and then hands back to calculateHours. Disabling or
 * destroying the component settles a count-up still in progress, so the credits do not depend on
 * the animation finishing.
 */
#include "bonus/hourly_bonus.h"

#include <date/tz.h>

#include <cmath>

#include "bonus/hourly_bonus_time.h"
#include "player/balance.h"
#include "player/local_time_code.h"
#include "player/number_format.h"
#include "player/player_keys.h"
#include "presentation/coin_manager.h"
#include "runtime/object_edits.h"
#include "runtime/scene_fields.h"
#include "runtime/services/notification_service.h"
#include "runtime/world.h"
#include "sound/sound_manager.h"

namespace bv {

namespace {
constexpr double kCountdownStep = 1.0;
constexpr std::string_view kNever = "nothing";
}  // namespace

void HourlyBonus::configure(const SceneFields& fields) {
    collectBefore = fields.object("collectBefore");
    collectAfter = fields.object("collectAfter");
    timeText = fields.object("timeText");
    creditText = fields.object("creditText");
    if (fields.has("soundManager")) soundManager = fields.component<bv::SoundManager>("soundManager");
    if (fields.has("coinManager")) coinManager = fields.component<bv::CoinManager>("coinManager");
}

void HourlyBonus::onEnable() { calculateHours(); }

void HourlyBonus::onDisable() { bookOpenCounts(); }
void HourlyBonus::onDestroy() { bookOpenCounts(); }

Component::Operation HourlyBonus::operation(std::string_view name) {
    if (name == "collectBonus") return [this](const std::string&) { collectBonus(); };
    return {};
}

std::optional<std::int64_t> HourlyBonus::secondsSinceCollection() {
    const std::string stored = world().store().getString(keys::kBonusOldTime, kNever);
    const auto& clock = world().wallClock();
    const auto elapsed = hourlyBonusTime::secondsSinceCollection(stored, clock.now(), clock.zone());
    // Only the collection writes the key; a text it cannot have written counts as never
    // collected rather than locking the bonus for good.
    if (!elapsed && !stored.empty() && stored != kNever)
        world().log().warning("hourly bonus: \"" + stored + "\" is not a collection time");
    return elapsed;
}

void HourlyBonus::calculateHours() {
    // A step may still be pending when the panel is enabled or a bonus is collected; stopping it
    // keeps one countdown chain instead of two.
    if (isRunning(countdown_)) stopRoutine(countdown_);
    const auto elapsed = secondsSinceCollection();
    const bool ready = hourlyBonusTime::ready(elapsed);
    setShown(collectBefore, !ready);
    setShown(collectAfter, ready);
    // Not ready implies that elapsed holds a value, since ready(nullopt) is true, so the
    // dereference below is valid.
    if (ready) return;
    // The time left is shown at once, so the waiting face never shows a stale countdown.
    setText(timeText, hourlyBonusTime::countdownText(*elapsed));
    countdown_ = startRoutine(calculateTimeLeft());
}

// Waits once and ends; calculateHours starts the following step, so the chain stops by itself once
// 3600 seconds have passed and the ready face appears.
Routine HourlyBonus::calculateTimeLeft() {
    co_await waitRealSeconds(kCountdownStep);
    if (const auto elapsed = secondsSinceCollection()) setText(timeText, hourlyBonusTime::countdownText(*elapsed));
    calculateHours();
}

void HourlyBonus::collectBonus() {
    if (!hourlyBonusTime::ready(secondsSinceCollection())) return;  // one bonus an hour
    const auto now = world().wallClock().now();
    SettingsStore& store = world().store();
    CountUp::Steps steps;
    steps.step = [this](double, double shown) { setText(creditText, formatN0(shown)); };
    steps.end = [this](double balance) {
        setText(creditText, formatN0(balance));
        if (auto* sounds = soundManager.get()) {
            if (auto* source = sounds->winCountSound.get()) world().stopSound(*source);
            sounds->playWinCountEndSound();
        }
    };
    // The collection time and the bonus it owes land together: never one without the other.
    std::optional<Routine> count;
    // The routine is kept in count because it is built inside the transaction but started only
    // after it, when the store has both changes.
    store.transaction([&] {
        store.setString(keys::kBonusOldTime, encodeInstant(std::chrono::time_point_cast<localTimeCode::Ticks>(now)));
        count.emplace(winCount_.run(StoredBalance::of(world()), kBonus, std::move(steps)));
    });
    if (auto* sounds = soundManager.get()) sounds->playWinCountSound();
    startRoutine(std::move(*count));
    if (auto* coins = coinManager.get()) {
        coins->createCoinAnim();
        if (auto* sounds = soundManager.get()) sounds->playCoinSound();
    }
    if (world().store().getString(keys::kNotificationStatus) == keyText::kOn) createNotification();
    // The stored time is new now, so this switches to the waiting face and starts the countdown at
    // about 60:00.
    calculateHours();
}

void HourlyBonus::bookOpenCounts() {
    // The unpaid amount is read before settle, since the log reports what settling is about to
    // book.
    if (const double due = winCount_.unpaid(); due > 0)
        world().log().info("hourly bonus booked on leaving: " + formatN0(due));
    winCount_.settle(StoredBalance::of(world()));
}

void HourlyBonus::createNotification() {
    auto* service = world().service<NotificationService>();
    if (!service) return;
    using namespace std::chrono;
    // Rounding up keeps the reminder from firing before the bonus is ready: collected at
    // 12:00:00.4, the bonus is ready by 13:00:00.4 and the reminder is set for 13:00:01.
    const auto fireAt = ceil<seconds>(world().wallClock().now()) + seconds{hourlyBonusTime::kPeriodSeconds};
    const auto& zone = world().wallClock().zone();
    // The local time is converted at the firing instant, so a summer time change within the hour
    // is already in it.
    Notification n{"Brightvault", "Hourly Bonus is ready to collect!",
                   local_seconds{zone.to_local(date::sys_seconds{fireAt.time_since_epoch()}).time_since_epoch()}, fireAt};
    try {
        service->registerChannel({std::string(channelId), "Default Channel", "Generic notifications",
                                  NotificationImportance::High});
        const std::int64_t id = service->sendNotification(n, std::string(channelId));
        world().log().info("Identifier: " + std::to_string(id));
    } catch (const std::exception& e) {
        // Notification failures never reach the player.
        world().log().warning(std::string("hourly bonus notification: ") + e.what());
    }
}

}  // namespace bv
