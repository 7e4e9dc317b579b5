#include "web/touch_input.h"

#include "desktop/hit_test.h"
#include "runtime/world.h"

namespace bv {

void TouchInput::pointerDown(std::int64_t pointer, float px, float py, const CanvasFit& fit) {
    if (held_) return;  // a second finger while one is down
    GameObject* hit = hitTest(world_, fit, px, py);
    if (!hit) return;
    held_ = Held{pointer, hit->handle()};
    world_.input().push({InputEvent::Kind::Press, hit->handle()});
}

void TouchInput::pointerUp(std::int64_t pointer, float px, float py, const CanvasFit& fit) {
    if (!held_ || held_->pointer != pointer) return;
    const GameObject* over = hitTest(world_, fit, px, py);
    const bool onIt = over != nullptr && over->handle() == held_->button;
    world_.input().push({onIt ? InputEvent::Kind::Release : InputEvent::Kind::ReleaseOutside, held_->button});
    held_.reset();
}

void TouchInput::pointerCancel(std::int64_t pointer) {
    if (!held_ || held_->pointer != pointer) return;
    world_.input().push({InputEvent::Kind::ReleaseOutside, held_->button});
    held_.reset();
}

void TouchInput::back() { world_.input().push({InputEvent::Kind::Back, {}}); }

void TouchInput::focus(bool gained) {
    world_.input().push({gained ? InputEvent::Kind::FocusGained : InputEvent::Kind::FocusLost, {}});
}

}  // namespace bv
