#include "runtime/game_object.h"

#include "runtime/component.h"
#include "runtime/world.h"

namespace bv {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    handle_ = world.registerObject(*this);
}

GameObject::~GameObject() {
    // Children first, so that each unregisters while its parent still exists; then the
    // object, so that references to it (and the components they keep) read as absent while
    // its components go.
    children_.clear();
    world_->unregisterObject(*this);
    components_.clear();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::setActiveSilently(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (componentsBelow_) world_->structureChanged();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // A subtree without components (pictures, texts) has nothing to tell: shown is read from
    // the flags when asked, so the flag is all that changes.
    if (!componentsBelow_) {
        activeSelf_ = active;
        return;
    }
    // Only components are listed for updates.
    world_->structureChanged();
    const bool parentShown = !parent_ || parent_->activeInHierarchy();
    const bool wasActive = activeSelf_ && parentShown;
    activeSelf_ = active;
    propagateActive(wasActive, active && parentShown);
}

void GameObject::propagateActive(bool wasActive, bool isActive) {
    if (wasActive == isActive) return;
    // Parents are enabled before their children and disabled after them. A shown child
    // changes as its parent does; one without components below has nothing to enable.
    if (isActive)
        for (auto& c : components_) world_->componentEnabled(*c);
    for (auto& child : children_)
        if (child->activeSelf_ && child->componentsBelow_) child->propagateActive(wasActive, isActive);
    if (!isActive)
        for (auto& c : components_) world_->componentDisabled(*c);
}

GameObject* GameObject::child(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

GameObject* GameObject::findDescendant(std::string_view name) const {
    // Each child's whole subtree is searched before the next sibling, so a deep match under the
    // first child wins over a direct second child.
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (auto* found = c->findDescendant(name)) return found;
    }
    return nullptr;
}

GameObject& GameObject::addChild(std::string name) {
    auto child = std::make_unique<GameObject>(*world_, std::move(name));
    child->parent_ = this;
    children_.push_back(std::move(child));
    // The reference outlives later growth of the list, because the vector holds pointers and the
    // object itself does not move.
    return *children_.back();
}

void GameObject::syncTweensNow() const { world_->tweens().sync(const_cast<GameObject&>(*this)); }

Vec3 GameObject::worldPosition() const {
    Vec3 p = transform().localPosition;
    for (const GameObject* o = parent_; o; o = o->parent_) {
        const auto& t = o->transform();
        // Each step up applies that ancestor's scale, then its position: a local x of 10 under a
        // parent at x = 100 with scale 2 gives 120.
        p = {t.localPosition.x + p.x * t.localScale.x, t.localPosition.y + p.y * t.localScale.y,
             t.localPosition.z + p.z * t.localScale.z};
    }
    return p;
}

Component& GameObject::attach(std::unique_ptr<Component> component, bool enableNow) {
    component->object_ = this;
    components_.push_back(std::move(component));
    // Marked up to the root (stopping where a mark is already: everything above it has one).
    for (GameObject* o = this; o && !o->componentsBelow_; o = o->parent_) o->componentsBelow_ = true;
    world_->structureChanged();
    Component& c = *components_.back();
    if (enableNow && activeInHierarchy()) world_->componentEnabled(c);
    return c;
}

}  // namespace bv
