/*
 * Implements the scene tree: ownership of children and components, the shown state inherited from
 * ancestors, lookup by name and world positions. The world is told through structureChanged when a
 * change may affect which components are updated. Shown-state changes made by setActive travel
 * down the tree and reach components as enable and disable calls.
 */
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

namespace {
bool hasComponentsBelow(const GameObject& o) {
    if (!o.components().empty()) return true;
    for (auto& child : o.children())
        if (hasComponentsBelow(*child)) return true;
    return false;
}
}  // namespace

void GameObject::setActiveSilently(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (hasComponentsBelow(*this)) world_->structureChanged();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Only components are listed for updates: a subtree without any changes nothing there.
    if (hasComponentsBelow(*this)) world_->structureChanged();
    // Read before the flag flips, so that propagateActive can compare old and new. Under a hidden
    // parent both are false and no component is called.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    propagateActive(wasActive);
}

void GameObject::propagateActive(bool wasActive) {
    const bool isActive = activeInHierarchy();
    if (wasActive == isActive) return;
    // Parents are enabled before their children and disabled after them.
    if (isActive)
        for (auto& c : components_) world_->componentEnabled(*c);
    for (auto& child : children_)
        if (child->activeSelf_) child->propagateActive(wasActive);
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
    // Must come before componentEnabled, since a component reaches its world through object_.
    component->object_ = this;
    components_.push_back(std::move(component));
    world_->structureChanged();
    Component& c = *components_.back();
    if (enableNow && activeInHierarchy()) world_->componentEnabled(c);
    return c;
}

}  // namespace bv
