/*
 * Forwards routine calls to the world's scheduler, with the component as owner so that
 * stopAllRoutines can find what startRoutine began.
 */
#include "runtime/component.h"

#include "runtime/game_object.h"
#include "runtime/world.h"

namespace bv {

// object_ is null until GameObject::attach sets it, so a constructor must not use this.
World& Component::world() const { return object_->world(); }

RoutineId Component::startRoutine(Routine routine) { return world().scheduler().start(std::move(routine), this); }

void Component::stopRoutine(RoutineId id) { world().scheduler().stop(id); }

void Component::stopAllRoutines() { world().scheduler().stopOwnedBy(this); }

bool Component::isRunning(RoutineId id) const { return world().scheduler().isRunning(id); }

}  // namespace bv
