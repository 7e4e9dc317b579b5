#include "services/ad_manager.h"

#include "runtime/scene_fields.h"
#include "runtime/world.h"

namespace bv {

void adManager::configure(const SceneFields&) {}
void adManager::start() {}
void adManager::update() {}
Component::Operation adManager::operation(std::string_view) { return {}; }
void adManager::RequestBanner() {}
void adManager::destroyBanner() {}
void adManager::hideBanner() {}
void adManager::unHideBanner() {}
void adManager::loadInter() {}
void adManager::showInter() {}
void adManager::videoForMaxBet() {}
void adManager::videoPop(GameObject&) {}
void adManager::closeOneTimeVideoPop() {}
void adManager::showVideo() {}
AdNetwork* adManager::network() const { return world().service<AdNetwork>(); }
void adManager::showHouseBanner() {}
void adManager::loadHouseInter() {}
void adManager::loadVideo() {}
void adManager::loadHouseVideo() {}
void adManager::handle(const AdEvent&) {}
void adManager::applyReward() {}
Routine adManager::StartCountdown(double) { co_return; }

}  // namespace bv
