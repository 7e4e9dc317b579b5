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
#include "shell/sound_manager.h"

namespace bv {

namespace {
constexpr double kCountStep = 0.1;
constexpr double kCountdownStep = 1.0;
constexpr std::string_view kNever = "nothing";
}  // namespace

void hourlyBonus::configure(const SceneFields& fields) {
    collectBefore = fields.object("collectBefore");
    collectAfter = fields.object("collectAfter");
    timeText = fields.object("timeText");
    creditText = fields.object("creditText");
    if (fields.has("soundManager")) soundManager = fields.component<bv::soundManager>("soundManager");
    if (fields.has("coinManager")) coinManager = fields.component<bv::coinManager>("coinManager");
}

void hourlyBonus::onEnable() { calculateHours(); }

void hourlyBonus::onDisable() { bookOpenCounts(); }
void hourlyBonus::onDestroy() { bookOpenCounts(); }

Component::Operation hourlyBonus::operation(std::string_view name) {
    if (name == "collectBonus") return [this](const std::string&) { collectBonus(); };
    return {};
}

std::optional<std::int64_t> hourlyBonus::secondsSinceCollection() {
    const std::string stored = world().store().getString(keys::kBonusOldTime, kNever);
    const auto& clock = world().wallClock();
    const auto elapsed = hourlyBonusTime::secondsSinceCollection(stored, clock.now(), clock.zone());
    // Only the collection writes the key; a text it cannot have written counts as never
    // collected rather than locking the bonus for good.
    if (!elapsed && !stored.empty() && stored != kNever)
        world().log().warning("hourly bonus: \"" + stored + "\" is not a collection time");
    return elapsed;
}

void hourlyBonus::calculateHours() {
    if (isRunning(countdown_)) stopRoutine(countdown_);
    const auto elapsed = secondsSinceCollection();
    const bool ready = hourlyBonusTime::ready(elapsed);
    setShown(collectBefore, !ready);
    setShown(collectAfter, ready);
    if (ready) return;
    // The time left is shown at once, so the waiting face never shows a stale countdown.
    setText(timeText, hourlyBonusTime::countdownText(*elapsed));
    countdown_ = startRoutine(calculateTimeLeft());
}

Routine hourlyBonus::calculateTimeLeft() {
    co_await waitRealSeconds(kCountdownStep);
    if (const auto elapsed = secondsSinceCollection()) setText(timeText, hourlyBonusTime::countdownText(*elapsed));
    calculateHours();
}

void hourlyBonus::collectBonus() {
    if (!hourlyBonusTime::ready(secondsSinceCollection())) return;  // one bonus an hour
    const auto now = world().wallClock().now();
    world().store().setString(keys::kBonusOldTime,
                              encodeInstant(std::chrono::time_point_cast<localTimeCode::Ticks>(now)));
    if (auto* sounds = soundManager.get()) sounds->playWinCountSound();
    startRoutine(countWin(kBonus, openCounts_.open(kBonus)));
    if (auto* coins = coinManager.get()) coins->createCoinAnim();
    if (world().store().getString(keys::kNotificationStatus) == keyText::kOn) createNotification();
    calculateHours();
}

Routine hourlyBonus::countWin(double target, CountUpLedger::Ticket ticket) {
    for (;;) {
        co_await waitSeconds(kCountStep);
        if (countUpContinues(target, winAnim_)) {
            winAnim_ += countUpStep(target);
            setText(creditText, formatN0(readBalance(world().store(), world().log()) + winAnim_));
            continue;
        }
        winAnim_ = target;
        openCounts_.close(ticket);
        setText(creditText, formatN0(creditBalance(world().store(), world().log(), target)));
        if (auto* sounds = soundManager.get()) {
            if (auto* source = sounds->winCountSound.get()) world().stopSound(*source);
            sounds->playWinCountEndSound();
        }
        co_return;
    }
}

void hourlyBonus::bookOpenCounts() {
    for (double amount : openCounts_.takeOpen()) {
        world().log().info("hourly bonus booked on leaving: " + formatN0(amount));
        creditBalance(world().store(), world().log(), amount);
    }
}

void hourlyBonus::createNotification() {
    auto* service = world().service<NotificationService>();
    if (!service) return;
    using namespace std::chrono;
    const auto fireAt = ceil<seconds>(world().wallClock().now()) + seconds{hourlyBonusTime::kPeriodSeconds};
    const auto& zone = world().wallClock().zone();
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
