#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "runtime/routine.h"

namespace bv {

class GameObject;
class World;
class SceneFields;

/// A game component: behaviour attached to a scene object. The world calls the hooks:
/// onEnable/onDisable as the object's shown state changes, start once before the first
/// update, update every frame while shown, onDestroy when the object goes. Routines a
/// component starts end when it is disabled or destroyed.
///
/// A component that does not override update costs a frame nothing: the base update, called
/// once, takes the component out of the frame's update list (an override must therefore not
/// call Component::update).
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    [[nodiscard]] GameObject& gameObject() const { return *object_; }
    [[nodiscard]] World& world() const;

    /// Take the fields set in the scene description (references resolve by object name).
    virtual void configure(const SceneFields& /*fields*/) {}
    virtual void start() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void update() { updates_ = false; }
    virtual void onDestroy() {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    /// The object's body began to touch `other`'s (see Physics); after a physics step.
    virtual void onContact(GameObject& /*other*/) {}

    /// An operation that a scene binds to a control, by name; the argument is the text bound
    /// in the scene (a scene name, an object name, or empty). Empty when there is none.
    using Operation = std::function<void(const std::string& argument)>;
    virtual Operation operation(std::string_view /*name*/) { return {}; }

    /// Start a routine owned by this component; it runs to its first wait now.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    [[nodiscard]] bool isRunning(RoutineId id) const;

    [[nodiscard]] bool started() const { return started_; }
    /// Whether the frame calls update (false once the base update has run).
    [[nodiscard]] bool updatesEachFrame() const { return updates_; }

private:
    friend class GameObject;
    friend class World;
    GameObject* object_ = nullptr;
    bool started_ = false;
    bool updates_ = true;  ///< false once the base update ran: there is nothing to update
};

}  // namespace bv
