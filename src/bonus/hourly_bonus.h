#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "player/count_up.h"
#include "runtime/component.h"
#include "runtime/refs.h"

namespace bv {

class SoundManager;
class CoinManager;

/// The hourly bonus panel: a ready face with the collect button, or a waiting face with a
/// minutes:seconds countdown to the next bonus. Collecting stores the time, counts 5,000
/// credits onto the balance with the win-count sounds and a coin burst and, with
/// notifications on, schedules a notification for the moment the next bonus is ready.
class HourlyBonus : public Component {
public:
    /// Credits paid per collection.
    static constexpr double kBonus = 5000;
    /// The notification channel the reminder is sent on.
    static constexpr std::string_view channelId = "25";

    void configure(const SceneFields& fields) override;
    /// Chooses the face (the countdown ends while the panel is hidden, so it starts again).
    void onEnable() override;
    /// A bonus still being counted when the panel goes is booked at once.
    void onDisable() override;
    void onDestroy() override;
    Operation operation(std::string_view name) override;

    /// The collect button's handler; does nothing while the bonus is not ready.
    void collectBonus();

    /// The running value of the count-up (0 when the scene loads, never reset).
    [[nodiscard]] double runningValue() const { return winCount_.running(); }

    /// The waiting face, holding `timeText`.
    ObjectRef collectBefore;
    /// The ready face, whose button collects.
    ObjectRef collectAfter;
    /// The countdown, minutes:seconds.
    ObjectRef timeText;
    /// The scene's balance display.
    ObjectRef creditText;
    CompRef<bv::SoundManager> soundManager;
    CompRef<bv::CoinManager> coinManager;

private:
    /// Shows the face that fits the stored collection time; while waiting, shows the time
    /// left and starts the next countdown step.
    void calculateHours();
    /// One countdown step: a second of real time, then the time left and the face again.
    Routine calculateTimeLeft();
    void createNotification();
    [[nodiscard]] std::optional<std::int64_t> secondsSinceCollection();
    void bookOpenCounts();

    CountUp winCount_{"hourly"};
    RoutineId countdown_{};
};

}  // namespace bv
