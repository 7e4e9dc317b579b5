/*
 * Answers a sign-in or score report within the call itself, by queueing an event with the outcome
 * set at that moment for takeEvents to drain.
 */
#include "scripted_services/scripted_game_services.h"

#include <utility>

namespace bv {

void ScriptedGameServices::authenticate() {
    ++signInAttempts_;
    // A failed attempt leaves an earlier sign-in standing.
    if (signInSucceeds_) signedIn_ = true;
    events_.push_back({GameServicesEvent::Type::SignIn, signInSucceeds_});
}

void ScriptedGameServices::reportScore(std::int64_t score, const std::string& leaderboardId) {
    // Recorded even when the report is set to fail.
    reports_.push_back({score, leaderboardId});
    events_.push_back({GameServicesEvent::Type::ScoreReport, reportSucceeds_});
}

void ScriptedGameServices::showLeaderboard(const std::string& leaderboardId) { boardsShown_.push_back(leaderboardId); }

std::vector<GameServicesEvent> ScriptedGameServices::takeEvents() { return std::exchange(events_, {}); }

}  // namespace bv
