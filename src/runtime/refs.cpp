/*
 * Builds a reference from an object pointer; null leaves it empty.
 */
#include "runtime/refs.h"

#include "runtime/world.h"

namespace bv {

ObjectRef::ObjectRef(GameObject* object) {
    if (object) {
        world_ = &object->world();
        handle_ = object->handle();
    }
}


}  // namespace bv
