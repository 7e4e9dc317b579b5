#pragma once
#include "runtime/game_object.h"

namespace bv {

/// The first component of type T on the object or below it (depth first, scene order),
/// shown or not; null when there is none.
template <class T>
T* findComponentBelow(GameObject& o) {
    if (auto* c = o.component<T>()) return c;
    for (auto& child : o.children())
        if (auto* c = findComponentBelow<T>(*child)) return c;
    return nullptr;
}

}  // namespace bv
