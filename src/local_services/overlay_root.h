#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/refs.h"
#include "runtime/ui.h"

namespace bv {

class World;

/// The root object under which a service draws its own screens (ads, sign-in, the board)
/// in the current scene. The root is made on first use and again after a scene change has
/// taken it down; drawn after the scene's own objects, it covers them.
///
/// The service outlives scenes, and scene objects may outlive the service by a frame (a
/// destruction lands at the end of the frame): so every call from the pictures back into
/// the service goes through `guard`, which does nothing once the owner is gone.
class OverlayRoot {
public:
    /// `everyFrame` runs once a frame while the root exists (and the owner lives).
    OverlayRoot(World& world, std::string name, std::function<void()> everyFrame = {});
    ~OverlayRoot();
    OverlayRoot(const OverlayRoot&) = delete;
    OverlayRoot& operator=(const OverlayRoot&) = delete;

    /// The root in the current scene, made now if there is none.
    GameObject& get();
    /// The root if it exists.
    [[nodiscard]] GameObject* existing() const;
    /// A handler that runs `fn` only while the owner of this root lives.
    [[nodiscard]] ButtonHandler guard(std::function<void()> fn) const;
    /// Whether `object` belongs to a service's own screens (it lies under such a root): a
    /// recorded session leaves presses there out, since a replay has no such screens.
    [[nodiscard]] static bool holds(const GameObject& object);
    /// The owner's screens stand for screens outside the game: the back key goes to
    /// `take` first (see Input::addBackKeyTaker) for as long as this root's owner lives.
    void takeBackKey(std::function<bool()> take);

private:
    World& world_;
    std::string name_;
    std::function<void()> everyFrame_;
    std::shared_ptr<bool> alive_;
    ObjectRef root_;
    std::uint64_t backKeyTaker_ = 0;
};

}  // namespace bv
