#include "bonus/spin_wheel_manager.h"

#include "runtime/scene_fields.h"
#include "runtime/world.h"

namespace bv {

void spinWheelManager::configure(const SceneFields& /*fields*/) {}
void spinWheelManager::start() {}
void spinWheelManager::onDestroy() {}
Component::Operation spinWheelManager::operation(std::string_view /*name*/) { return {}; }
void spinWheelManager::makePayout(int /*bonusWon*/) {}
void spinWheelManager::removeSpinPop() {}
void spinWheelManager::removeSpinGame(int /*bonusWon*/) {}
Routine spinWheelManager::countSpinWin(double /*initVal*/, double /*endVal*/) { co_return; }
Routine spinWheelManager::countWin(double /*target*/) { co_return; }
GameObject* spinWheelManager::resultPopup() const { return nullptr; }

}  // namespace bv
