#pragma once
#include <cstdint>
#include <optional>

#include "desktop/canvas_space.h"
#include "runtime/object_handle.h"

namespace bv {

class World;

/// Turns the page's touches, mouse and keys into the world's input events. One pointer at a
/// time acts: a finger (or the mouse) presses the button under it, and letting go over that
/// same button releases it as a click; letting go anywhere else releases it without a click.
/// A second finger put down while the first is still down does nothing.
class TouchInput {
public:
    explicit TouchInput(World& world) : world_(world) {}

    /// A pointer went down / up at a pixel of the output last drawn with `fit`.
    void pointerDown(std::int64_t pointer, float px, float py, const CanvasFit& fit);
    void pointerUp(std::int64_t pointer, float px, float py, const CanvasFit& fit);
    /// The pointer left the page's reach (a cancelled touch): its button lets go without a click.
    void pointerCancel(std::int64_t pointer);
    void back();
    void focus(bool gained);

private:
    World& world_;
    struct Held {
        std::int64_t pointer;
        ObjectHandle button;
    };
    std::optional<Held> held_;
};

}  // namespace bv
