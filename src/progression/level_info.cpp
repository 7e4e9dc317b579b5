#include "progression/level_info.h"

#include "runtime/scene_fields.h"
#include "runtime/world.h"

namespace bv {

void levelInfo::configure(const SceneFields& /*fields*/) {}
void levelInfo::start() {}
void levelInfo::onDestroy() {}
Component::Operation levelInfo::operation(std::string_view /*name*/) { return {}; }
void levelInfo::updateLevel(int /*diamond*/) {}
void levelInfo::openLevelUpPop() {}
void levelInfo::collectWin(int /*winAmount*/) {}
GameObject* levelInfo::parentObject() const { return prnt_.get(); }
Routine levelInfo::countWin(double /*target*/) { co_return; }

}  // namespace bv
