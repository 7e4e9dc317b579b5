#include "runtime/modal_layers.h"

#include "runtime/scene_walk.h"

namespace bv {

bool isOpenModal(const GameObject& object) { return object.modal && !object.pendingDestroy(); }

GameObject* frontModal(const World& world) {
    GameObject* front = nullptr;
    walkShownInOrder(world, [&](GameObject& o) {
        if (isOpenModal(o)) front = &o;
    });
    return front;
}

bool liesUnder(const World& world, const GameObject& object, const GameObject& layer) {
    bool seenObject = false, under = false;
    walkShownInOrder(world, [&](GameObject& o) {
        if (&o == &object) seenObject = true;
        if (&o == &layer && seenObject && &o != &object) under = true;
    });
    return under;
}

GameObject* modalOver(const World& world, const GameObject& object) {
    // One walk: the front layer is the last modal met; the object lies under it when the
    // object was met before it.
    GameObject* front = nullptr;
    bool objectBeforeFront = false, seenObject = false;
    walkShownInOrder(world, [&](GameObject& o) {
        if (&o == &object) seenObject = true;
        if (isOpenModal(o)) {
            front = &o;
            objectBeforeFront = seenObject && &o != &object;
        }
    });
    return front && objectBeforeFront ? front : nullptr;
}

}  // namespace bv
