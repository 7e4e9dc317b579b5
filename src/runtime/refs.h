#pragma once
// References held across frames: they resolve through the world's handle table, so a
// reference to a destroyed object (or a component on one) reads as absent.
#include "runtime/game_object.h"
#include "runtime/object_handle.h"

namespace bv {

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(GameObject* object);  // NOLINT(google-explicit-constructor): a pointer converts
    ObjectRef(World& world, ObjectHandle handle) : world_(&world), handle_(handle) {}

    /// The object, or null when empty or destroyed.
    [[nodiscard]] GameObject* get() const;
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

/// A reference to the first component of type T on an object.
template <class T>
class CompRef {
public:
    CompRef() = default;
    CompRef(T* component);  // NOLINT(google-explicit-constructor)
    [[nodiscard]] T* get() const {
        auto* o = object_.get();
        return o ? o->template component<T>() : nullptr;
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
};

}  // namespace bv

#include "runtime/component.h"

template <class T>
bv::CompRef<T>::CompRef(T* component) : object_(component ? &component->gameObject() : nullptr) {}
