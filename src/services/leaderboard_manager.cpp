#include "services/leaderboard_manager.h"

#include "runtime/scene_fields.h"
#include "runtime/world.h"
#include "services/ad_manager.h"

namespace bv {

void leaderboardManager::configure(const SceneFields&) {}
void leaderboardManager::start() {}
void leaderboardManager::update() {}
void leaderboardManager::onApplicationFocus(bool) {}
Component::Operation leaderboardManager::operation(std::string_view) { return {}; }
void leaderboardManager::showLeaderBoard() {}
void leaderboardManager::submitScore() {}
void leaderboardManager::removeLeaderBoard() {}
void leaderboardManager::SignInCallback(bool) {}
void leaderboardManager::signIn() {}
GameServices* leaderboardManager::services() const { return world().service<GameServices>(); }
std::int64_t leaderboardScore(double) { return 0; }

}  // namespace bv
