/*
 * Finds an interactable button by name and presses it by queueing both events on its handle,
 * without a pointer position or hit test.
 */
#include "driver/button_presses.h"

#include "runtime/world.h"

namespace bv {

GameObject* interactableButton(World& world, std::string_view name) {
    GameObject* o = world.find(name);
    return o && o->button() && o->button()->interactable ? o : nullptr;
}

void pressButton(World& world, GameObject& button) {
    world.input().push({InputEvent::Kind::Press, button.handle()});
    world.input().push({InputEvent::Kind::Release, button.handle()});
    world.step(0);
}

}  // namespace bv
