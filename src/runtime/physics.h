#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/geometry.h"
#include "runtime/object_handle.h"

namespace bv {

class World;
class GameObject;

/// What a scene object is to the physics: a fixed obstacle or a falling body, its shape and
/// surface. Lengths are layout units of the scene (the object's scale is not applied).
struct BodyDef {
    enum class Type { Static, Dynamic };
    enum class Shape { Circle, Box };
    Type type = Type::Static;
    Shape shape = Shape::Box;
    float radius = 0;      ///< circle
    Vec2 size{0, 0};       ///< box: width and height, centred on the object
    float angle = 0;       ///< box: degrees, anticlockwise
    bool sensor = false;   ///< reports contacts but stops nothing
    float density = 1;
    float friction = 0.2f;
    float restitution = 0;
    float gravityScale = 1;
};

/// The runtime's 2D physics (rigid bodies under gravity, with contacts). Game code never sees
/// the engine underneath; it gives objects a body in the scene description and hears of
/// contacts through `Component::onContact`.
///
/// Contract:
/// - A body follows its object's shown state: it is made (or enabled again) at the object's
///   world position when the object is shown, disabled while it is hidden, and gone with the
///   object. A dynamic body that is (re)enabled starts at rest; while it moves, the physics
///   writes its position back into the object's local position.
/// - Time runs in fixed steps of `kStep` seconds of game time, taken inside the frame loop
///   from the game time that has passed, so the same drop gives the same path whatever the
///   frame lengths. While no dynamic body is awake the steps are skipped (nothing can move).
/// - Contacts that begin during a step are delivered after it, on the main thread, to every
///   component of both objects (`onContact(other)`), in the order they began.
/// - The engine's world is made afresh whenever no body is left, so every board built into
///   an empty physics world behaves the same in every run.
///
/// Usage: the scene loader calls `add` for an object written with a "body"; the world calls
/// `advance` once a frame and asks `nextStepIn` when fast-forwarding.
class Physics {
public:
    static constexpr double kStep = 1.0 / 120.0;
    /// Gravity in layout units per second squared (downwards).
    static constexpr float kGravity = 1000.0f;

    explicit Physics(World& world);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    /// Give the object a body (replacing one it had).
    void add(GameObject& object, const BodyDef& def);
    /// The object's body description, if it has one.
    [[nodiscard]] const BodyDef* bodyOf(const GameObject& object) const;

    /// Run the fixed steps that `gameSeconds` more of game time make due.
    void advance(double gameSeconds);
    /// Game time until the next fixed step while some body can move; empty when nothing can.
    [[nodiscard]] std::optional<double> nextStepIn();

    /// Where a falling body that is about to start will first touch an object that `wanted`
    /// accepts: a private copy of the engine, as the next frame will make it (the obstacles
    /// as they stand, then this body at rest at its object's world position), is stepped in
    /// the same fixed steps for up to `maxSeconds`. The path is the one the body will fall,
    /// so what it lands in is known when it is dropped. Empty when the object has no falling
    /// body, its body already exists, or no such touch comes in time. A copy is exact when
    /// no other falling body has been made since the engine was last empty (a plinko board
    /// in play); otherwise it starts from the bodies where they now are.
    [[nodiscard]] std::optional<ObjectHandle> foresee(const GameObject& falling,
                                                      const std::function<bool(const GameObject&)>& wanted,
                                                      double maxSeconds) const;

    /// Steps taken since the world was made (for tests and diagnostics).
    [[nodiscard]] std::uint64_t steps() const { return steps_; }

private:
    struct Engine;
    void sync();
    /// One fixed step of bodies already synced with their objects, then its contacts.
    void stepOnce();
    void deliverContacts();
    [[nodiscard]] bool anyAwake() const;
    /// A falling body is awake, or would be made or enabled by a sync (its object is shown).
    [[nodiscard]] bool mayMove() const;

    World& world_;
    std::unique_ptr<Engine> engine_;
    double carried_ = 0;
    std::uint64_t steps_ = 0;
};

}  // namespace bv
