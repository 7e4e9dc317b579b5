#pragma once
// References held across frames: they resolve through the world's handle table, so a
// reference to a destroyed object (or a component on one) reads as absent.
//
//   ObjectRef winText;                  // set from the scene
//   setText(winText, "0");              // nothing happens once the object is gone
//   CompRef<SoundManager> sounds;
//   if (auto* s = sounds.get()) s->playSpinSound();
#include "runtime/game_object.h"
#include "runtime/object_handle.h"
#include "runtime/world.h"

namespace bv {

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(GameObject* object);  // NOLINT(google-explicit-constructor): a pointer converts
    ObjectRef(World& world, ObjectHandle handle) : world_(&world), handle_(handle) {}

    /// The object, or null when empty or destroyed (one slot lookup; inline, as the game
    /// resolves its references many times a frame).
    [[nodiscard]] GameObject* get() const { return world_ ? world_->resolve(handle_) : nullptr; }
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    [[nodiscard]] ObjectHandle handle() const { return handle_; }
    void reset() { world_ = nullptr; handle_ = {}; }

    /// Shown in the hierarchy; false when absent.
    [[nodiscard]] bool shown() const {
        auto* o = get();
        return o && o->activeInHierarchy();
    }

private:
    World* world_ = nullptr;
    ObjectHandle handle_{};
};

/// A reference to the first component of type T on an object. The component found is kept:
/// while the object lives it is the same one (components leave an object only with it, and
/// one added later comes after it), so only the object's handle is checked on each use.
template <class T>
class CompRef {
public:
    CompRef() = default;
    CompRef(T* component);  // NOLINT(google-explicit-constructor)
    [[nodiscard]] T* get() const {
        auto* o = object_.get();
        if (!o) return nullptr;
        if (!found_) found_ = o->template component<T>();
        return found_;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    [[nodiscard]] const ObjectRef& object() const { return object_; }
    static CompRef onObject(ObjectRef object) {
        CompRef r;
        r.object_ = object;
        return r;
    }

private:
    ObjectRef object_;
    mutable T* found_ = nullptr;  ///< the component on object_, once found (valid while it resolves)
};

}  // namespace bv

#include "runtime/component.h"

template <class T>
bv::CompRef<T>::CompRef(T* component)
    : object_(component ? &component->gameObject() : nullptr), found_(nullptr) {}
