#include "runtime/pointer_input.h"

#include "runtime/hit_test.h"
#include "runtime/world.h"

namespace bv {

void PointerInput::press(std::int64_t pointer, ObjectHandle button) {
    // A second press of the same pointer without a release (a lost event) lets go first,
    // off the button: the lost release never said where it was.
    letGo(pointer, false);
    held_[pointer] = button;
    world_.input().push({InputEvent::Kind::Press, button});
}

void PointerInput::letGo(std::int64_t pointer, bool over) {
    auto it = held_.find(pointer);
    if (it == held_.end()) return;
    world_.input().push({InputEvent::Kind::Release, it->second, over});
    held_.erase(it);
}

bool PointerInput::pointerDown(std::int64_t pointer, float px, float py, const CanvasFit& fit) {
    GameObject* hit = hitTest(world_, fit, px, py);
    if (hit) press(pointer, hit->handle());
    return hit != nullptr;
}

void PointerInput::pointerUp(std::int64_t pointer, float px, float py, const CanvasFit& fit) {
    auto it = held_.find(pointer);
    if (it == held_.end()) return;
    const GameObject* hit = hitTest(world_, fit, px, py);
    letGo(pointer, hit && hit->handle() == it->second);
}

ObjectHandle PointerInput::held(std::int64_t pointer) const {
    auto it = held_.find(pointer);
    return it == held_.end() ? ObjectHandle{} : it->second;
}

void PointerInput::spaceDown(const CanvasFit& fit) {
    if (spaceHeld_) return;
    GameObject* spin = world_.find(kSpinButton);
    if (!spin) return;
    // The same hit test as a pointer: hidden, not interactable or covered means nothing.
    const std::optional<Vec2> at = pixelCentre(world_, fit, *spin);
    if (!at || hitTest(world_, fit, at->x, at->y) != spin) return;
    spaceHeld_ = true;
    spaceButton_ = spin->handle();
    world_.input().push({InputEvent::Kind::Press, spaceButton_});
}

void PointerInput::spaceUp() {
    if (!spaceHeld_) return;
    spaceHeld_ = false;
    world_.input().push({InputEvent::Kind::Release, spaceButton_});
}

void PointerInput::back() { world_.input().push({InputEvent::Kind::Back, {}}); }

void PointerInput::focus(bool gained) {
    world_.input().push({gained ? InputEvent::Kind::FocusGained : InputEvent::Kind::FocusLost, {}});
}

}  // namespace bv
