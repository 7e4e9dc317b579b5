#include "app/game_components.h"

#include "runtime/scene_loader.h"
#include "shell/demo_panel.h"

namespace bv {

void registerGameComponents(ComponentRegistry& registry) {
    registry.add<demoPanel>("demoPanel");
}

}  // namespace bv
