#pragma once
#include <cstdint>
#include <unordered_map>

#include "desktop/canvas_space.h"
#include "runtime/object_handle.h"

namespace bv {

class World;

/// Turns the desktop's pointers and keys into the world's input events. Each pointer (the
/// mouse, each finger) presses the button under it and releases the button it pressed,
/// wherever it is let go. Space is a pointer pressed at the spin button's place: it holds the
/// spin button only when a press there would hit it, never through a popup or panel over it.
class DesktopInput {
public:
    /// The mouse's pointer id (fingers use their own ids).
    static constexpr std::int64_t kMouse = -1;
    /// The button that Space presses.
    static constexpr const char* kSpinButton = "spinBtn";

    explicit DesktopInput(World& world) : world_(world) {}

    /// A pointer went down at a pixel of the output last drawn with `fit`.
    void pointerDown(std::int64_t pointer, float px, float py, const CanvasFit& fit);
    void pointerUp(std::int64_t pointer);
    /// Space went down (not a key repeat) over the output last drawn with `fit` / went up.
    void spaceDown(const CanvasFit& fit);
    void spaceUp();
    void back();
    void focus(bool gained);

private:
    void press(std::int64_t pointer, ObjectHandle button);

    World& world_;
    std::unordered_map<std::int64_t, ObjectHandle> held_;  ///< by pointer
    bool spaceHeld_ = false;
    ObjectHandle spaceButton_{};
};

}  // namespace bv
