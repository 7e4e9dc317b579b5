#include "desktop/desktop_input.h"

#include "desktop/hit_test.h"
#include "runtime/world.h"

namespace bv {

void DesktopInput::press(std::int64_t pointer, ObjectHandle button) {
    // A second press of the same pointer without a release (a lost event) lets go first.
    pointerUp(pointer);
    held_[pointer] = button;
    world_.input().push({InputEvent::Kind::Press, button});
}

void DesktopInput::pointerDown(std::int64_t pointer, float px, float py, const CanvasFit& fit) {
    if (GameObject* hit = hitTest(world_, fit, px, py)) press(pointer, hit->handle());
}

void DesktopInput::pointerUp(std::int64_t pointer) {
    auto it = held_.find(pointer);
    if (it == held_.end()) return;
    world_.input().push({InputEvent::Kind::Release, it->second});
    held_.erase(it);
}

void DesktopInput::spaceDown(const CanvasFit& fit) {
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

void DesktopInput::spaceUp() {
    if (!spaceHeld_) return;
    spaceHeld_ = false;
    world_.input().push({InputEvent::Kind::Release, spaceButton_});
}

void DesktopInput::back() { world_.input().push({InputEvent::Kind::Back, {}}); }

void DesktopInput::focus(bool gained) {
    world_.input().push({gained ? InputEvent::Kind::FocusGained : InputEvent::Kind::FocusLost, {}});
}

}  // namespace bv
