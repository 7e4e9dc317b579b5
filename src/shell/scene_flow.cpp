/*
 * Recognises machine scenes by a substring of their name, and asks the world whether a scene
 * exists before loading it.
 */
#include "shell/scene_flow.h"

#include <string>

#include "runtime/world.h"

namespace bv {

bool isMachineScene(std::string_view name) { return name.find("machine") != std::string_view::npos; }

bool moveToScene(World& world, std::string_view name) {
    if (!world.hasScene(name)) {
        world.log().warning("no scene named \"" + std::string(name) + "\"; staying in \"" + world.sceneName() + "\"");
        return false;
    }
    world.loadScene(std::string(name));
    return true;
}

}  // namespace bv
