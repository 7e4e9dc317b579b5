/*
 * Turns the stored balance into a whole-number score and sends it to the world's game service,
 * with sign-in and the board display on the same path. A press while signed out only starts the
 * sign-in, so opening the board takes another press once signed in. Opening it also asks for an
 * interstitial to be loaded, which the next return of focus shows. The service is looked up again
 * for each call, and without one the score, sign-in and board steps do nothing.
 */
#include "services/leaderboard_manager.h"

#include <cmath>
#include <limits>

#include "player/balance.h"
#include "runtime/scene_fields.h"
#include "runtime/world.h"
#include "services/ad_manager.h"
#include "services/config.h"

namespace bv {

namespace {
// The prefix of this controller's diagnostic lines.
constexpr const char* kTag = "(Quorvane) ";
}  // namespace

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
std::int64_t leaderboardScore(double balance) {
    // NaN would pass both range checks below, and converting it to an integer is undefined.
    if (std::isnan(balance)) return 0;
    // 2^63 is the first double past the top; -2^63 itself fits.
    constexpr double kTop = 9223372036854775808.0;
    if (balance >= kTop) return std::numeric_limits<std::int64_t>::max();
    if (balance < -kTop) return std::numeric_limits<std::int64_t>::min();
    // The default rounding mode rounds halves to even.
    return static_cast<std::int64_t>(std::nearbyint(balance));
}

void LeaderboardManager::configure(const SceneFields& fields) {
    if (fields.has("adManager")) adManager = fields.component<bv::AdManager>("adManager");
}

void LeaderboardManager::update() {
    auto* s = services();
    if (!s) return;
    for (const GameServicesEvent& e : s->takeEvents()) {
        if (e.type == GameServicesEvent::Type::SignIn) SignInCallback(e.success);
        else world().log().info(std::string(kTag) + "Leaderboard update success: " + (e.success ? "True" : "False"));
    }
}

Component::Operation LeaderboardManager::operation(std::string_view name) {
    if (name == "showLeaderBoard") return [this](const std::string&) { showLeaderBoard(); };
    if (name == "submitScore") return [this](const std::string&) { submitScore(); };
    if (name == "removeLeaderBoard") return [this](const std::string&) { removeLeaderBoard(); };
    return {};
}

GameServices* LeaderboardManager::services() const { return world().service<GameServices>(); }

void LeaderboardManager::showLeaderBoard() {
    // Does nothing while signed out, so the press that starts a sign-in reports no score.
    submitScore();
    auto* s = services();
    if (!s) return;
    if (!s->isAuthenticated()) {
        signIn();
        return;
    }
    s->showLeaderboard(config().leaderboardId);
    isLeaderboardOpened_ = true;
    if (auto* ads = adManager.get()) ads->loadInter();
}

void LeaderboardManager::submitScore() {
    auto* s = services();
    if (!s || !s->isAuthenticated()) return;
    s->reportScore(leaderboardScore(StoredBalance::of(world()).value()), config().leaderboardId);
}

void LeaderboardManager::signIn() {
    auto* s = services();
    if (!s) return;
    s->activate();
    s->authenticate();
}

void LeaderboardManager::SignInCallback(bool success) {
    world().log().info(std::string(kTag) + (success ? "Signed in!" : "Sign-in failed..."));
}

void LeaderboardManager::onApplicationFocus(bool focused) {
    if (focused && isLeaderboardOpened_) {
        // Lowered here so that one opening of the board leads to one interstitial; later focus
        // changes find it down.
        isLeaderboardOpened_ = false;
        removeLeaderBoard();
    }
}

void LeaderboardManager::removeLeaderBoard() {
    if (auto* ads = adManager.get()) ads->showInter();
}

}  // namespace bv
