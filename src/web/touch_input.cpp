#include "web/touch_input.h"

namespace bv {

void TouchInput::pointerDown(std::int64_t pointer, float px, float py, const CanvasFit& fit) {
    if (active_) return;  // a second finger while one is down
    if (pointers_.pointerDown(pointer, px, py, fit)) active_ = pointer;
}

void TouchInput::pointerUp(std::int64_t pointer, float px, float py, const CanvasFit& fit) {
    if (active_ != pointer) return;
    active_.reset();
    pointers_.pointerUp(pointer, px, py, fit);
}

}  // namespace bv
