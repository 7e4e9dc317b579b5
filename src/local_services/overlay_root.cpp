/*
 * Makes a service's root object on demand, marks it with an anchor component that also carries the
 * per-frame call, and shares a life flag with the handlers it gives out.
 */
#include "local_services/overlay_root.h"

#include <utility>

#include "runtime/component.h"
#include "runtime/world.h"

namespace bv {

namespace {

class OverlayAnchor final : public Component {
public:
    explicit OverlayAnchor(ButtonHandler tick) : tick_(std::move(tick)) {}
    void update() override {
        if (tick_) tick_();
    }

private:
    ButtonHandler tick_;
};

}  // namespace

OverlayRoot::OverlayRoot(World& world, std::string name, std::function<void()> everyFrame)
    : world_(world), name_(std::move(name)), everyFrame_(std::move(everyFrame)), alive_(std::make_shared<bool>(true)) {}

// The flag goes false first, so handlers still held by scene objects do nothing from here on.
OverlayRoot::~OverlayRoot() {
    *alive_ = false;
    if (backKeyTaker_ != 0) world_.input().removeBackKeyTaker(backKeyTaker_);
    if (auto* r = existing()) world_.destroy(*r);
}

// A root already marked for destruction counts as absent, so get() makes a new one.
GameObject* OverlayRoot::existing() const {
    auto* r = root_.get();
    return r && !r->pendingDestroy() ? r : nullptr;
}

GameObject& OverlayRoot::get() {
    if (auto* r = existing()) return *r;
    GameObject& r = world_.createRoot(name_);
    r.onTop = true;  // service screens cover the game, modals included
    r.addComponent<OverlayAnchor>(everyFrame_ ? guard(everyFrame_) : ButtonHandler{});
    root_ = &r;
    return r;
}

bool OverlayRoot::holds(const GameObject& object) {
    const GameObject* top = &object;
    while (top->parent()) top = top->parent();
    return top->component<OverlayAnchor>() != nullptr;
}

// A second call replaces the earlier taker, so at most one is registered.
void OverlayRoot::takeBackKey(std::function<bool()> take) {
    if (backKeyTaker_ != 0) world_.input().removeBackKeyTaker(backKeyTaker_);
    // The flag is tested before `take`, which may refer to the owner.
    backKeyTaker_ = world_.input().addBackKeyTaker([alive = alive_, take = std::move(take)] { return *alive && take(); });
}

ButtonHandler OverlayRoot::guard(std::function<void()> fn) const {
    return [alive = alive_, fn = std::move(fn)] {
        if (*alive) fn();
    };
}

}  // namespace bv
