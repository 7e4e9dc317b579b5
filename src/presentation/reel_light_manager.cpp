#include "presentation/reel_light_manager.h"

#include "runtime/scene_fields.h"
#include "runtime/world.h"

namespace bv {

void reelLightManager::configure(const SceneFields& fields) {
    diaSet1 = fields.objects("diaSet1");
    diaSet2 = fields.objects("diaSet2");
    diaSet3 = fields.objects("diaSet3");
    diaSet4 = fields.objects("diaSet4");
}

void reelLightManager::start() { hideAllDiaSet(); }

void reelLightManager::hideAllDiaSet() {}
void reelLightManager::jackpotLight(const std::string&) {}
void reelLightManager::smallWin(const std::string&) {}
void reelLightManager::bigWin() {}
void reelLightManager::fastSpin() {}

std::vector<std::vector<ObjectRef>*> reelLightManager::framing(std::string_view reelId) {
    if (reelId == "reel1") return {&diaSet1, &diaSet2};
    if (reelId == "reel2") return {&diaSet2, &diaSet3};
    if (reelId == "reel3") return {&diaSet3, &diaSet4};
    return {};
}

Routine reelLightManager::hideAllSet() { co_return; }
Routine reelLightManager::bigWinAnim() { co_return; }

}  // namespace bv
