#pragma once
#include <cstdint>
#include <optional>

#include "runtime/canvas_space.h"
#include "runtime/pointer_input.h"

namespace bv {

class World;

/// The page's touches, mouse and keys as the world's input, through the runtime's pointer
/// input (a press let go off its button is cancelled). One pointer at a time acts: a second
/// finger put down while the first is still down does nothing.
class TouchInput {
public:
    explicit TouchInput(World& world) : pointers_(world) {}

    /// A pointer went down / up at a pixel of the output last drawn with `fit`.
    void pointerDown(std::int64_t pointer, float px, float py, const CanvasFit& fit);
    void pointerUp(std::int64_t pointer, float px, float py, const CanvasFit& fit);
    void back() { pointers_.back(); }
    void focus(bool gained) { pointers_.focus(gained); }

private:
    PointerInput pointers_;
    std::optional<std::int64_t> active_;  ///< the pointer that holds a button
};

}  // namespace bv
