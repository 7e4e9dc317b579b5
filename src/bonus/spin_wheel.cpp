#include "bonus/spin_wheel.h"

#include "bonus/spin_wheel_manager.h"
#include "runtime/scene_fields.h"
#include "runtime/world.h"

namespace bv {

void spinWheel::configure(const SceneFields& /*fields*/) {}
void spinWheel::start() {}
void spinWheel::onEnable() {}
void spinWheel::onDestroy() {}
Component::Operation spinWheel::operation(std::string_view /*name*/) { return {}; }
void spinWheel::spinTheWheel() {}
void spinWheel::makePayout() {}

}  // namespace bv
