#pragma once
#include <cstdint>
#include <unordered_map>

#include "runtime/canvas_space.h"
#include "runtime/object_handle.h"

namespace bv {

class World;

/// Turns a front end's pointers and keys into the world's input events, the same for every
/// front end (the window, a browser, the driver). Each pointer (the mouse, each finger)
/// presses the button the hit test finds under it (runtime/hit_test.h), and letting go
/// releases the button it pressed: over that button it clicks; anywhere else the press is
/// cancelled, as every toolkit does (a press dragged off a lobby tile opens nothing). Space is
/// a pointer pressed at the spin button's place: it holds the spin button only when a press
/// there would hit it, never through a popup or panel over it.
///
/// Pixel points are those of an output drawn with the `fit` passed along.
class PointerInput {
public:
    /// The mouse's pointer id (fingers use their own ids).
    static constexpr std::int64_t kMouse = -1;
    /// The button that Space presses.
    static constexpr const char* kSpinButton = "spinBtn";

    explicit PointerInput(World& world) : world_(world) {}

    /// A pointer went down at a pixel; true when it pressed a button.
    bool pointerDown(std::int64_t pointer, float px, float py, const CanvasFit& fit);
    /// A pointer went up at a pixel: a click when it is still over the button it pressed.
    void pointerUp(std::int64_t pointer, float px, float py, const CanvasFit& fit);
    /// Space went down (not a key repeat) / went up. Letting go of Space clicks.
    void spaceDown(const CanvasFit& fit);
    void spaceUp();
    void back();
    void focus(bool gained);

    /// The button a pointer holds down; null when it holds none.
    [[nodiscard]] ObjectHandle held(std::int64_t pointer) const;

private:
    void press(std::int64_t pointer, ObjectHandle button);
    void letGo(std::int64_t pointer, bool over);

    World& world_;
    std::unordered_map<std::int64_t, ObjectHandle> held_;  ///< by pointer
    bool spaceHeld_ = false;
    ObjectHandle spaceButton_{};
};

}  // namespace bv
