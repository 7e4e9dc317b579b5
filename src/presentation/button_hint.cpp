/*
 * Polls a button's state on enable and on every update, and mirrors it in another object's
 * visibility.
 */
#include "presentation/button_hint.h"

#include "runtime/game_object.h"
#include "runtime/scene_fields.h"

namespace bv {

void ButtonHint::configure(const SceneFields& fields) {
    button = fields.object("button");
    hint = fields.object("hint");
}

void ButtonHint::refresh() {
    GameObject* h = hint.get();
    if (!h) return;
    const GameObject* b = button.get();
    // A missing button counts as not ready, which hides the hint.
    const bool ready = b && b->button() && b->button()->interactable;
    if (h->activeSelf() != ready) h->setActive(ready);
}

}  // namespace bv
