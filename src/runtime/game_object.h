#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/geometry.h"
#include "runtime/object_handle.h"
#include "runtime/ui.h"

namespace bv {

class World;
class Component;

/// Local placement of an object inside its parent, in layout units, y pointing up.
/// `size` is the object's rectangle (for images, texts, buttons and clipping).
struct Transform {
    Vec3 localPosition{};
    Vec3 localScale{1, 1, 1};
    float rotation = 0;  ///< degrees about the view axis
    Vec2 size{0, 0};
};

/// A node of the scene tree. Objects are owned by their parent (the world owns the roots);
/// code that keeps one across frames keeps its handle (ObjectRef), never the pointer.
class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    [[nodiscard]] World& world() const { return *world_; }
    [[nodiscard]] ObjectHandle handle() const { return handle_; }
    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    /// Shown itself (the flag set by setActive).
    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    /// Shown: itself and every ancestor.
    [[nodiscard]] bool activeInHierarchy() const;
    /// Show or hide; components below get onEnable/onDisable as their shown state changes.
    void setActive(bool active);

    /// Set the shown flag without any enable/disable calls: for objects being built, whose
    /// components are enabled once the whole description is read.
    void setActiveSilently(bool active);

    /// Marked for destruction at the end of this frame.
    [[nodiscard]] bool pendingDestroy() const { return pendingDestroy_; }

    [[nodiscard]] GameObject* parent() const { return parent_; }
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    /// The first direct child with this name, shown or not.
    [[nodiscard]] GameObject* child(std::string_view name) const;
    /// The first descendant (depth first, scene order) with this name, shown or not.
    [[nodiscard]] GameObject* findDescendant(std::string_view name) const;
    /// Create a new empty child at the end of the child list.
    GameObject& addChild(std::string name);

    // Reading a value brings the tweens that animate it lazily up to date first.
    Transform& transform() {
        syncTweens();
        return transform_;
    }
    [[nodiscard]] const Transform& transform() const {
        syncTweens();
        return transform_;
    }
    /// World position of the object's centre (parent offsets and scales applied; rotation ignored).
    [[nodiscard]] Vec3 worldPosition() const;

    // UI parts: absent until added.
    Text* text() { return text_ ? &*text_ : nullptr; }
    Image* image() {
        syncTweens();
        return image_ ? &*image_ : nullptr;
    }
    Button* button() { return button_ ? &*button_ : nullptr; }
    AudioSource* audio() { return audio_ ? &*audio_ : nullptr; }
    [[nodiscard]] const Text* text() const { return text_ ? &*text_ : nullptr; }
    [[nodiscard]] const Image* image() const {
        syncTweens();
        return image_ ? &*image_ : nullptr;
    }
    [[nodiscard]] const Button* button() const { return button_ ? &*button_ : nullptr; }
    [[nodiscard]] const AudioSource* audio() const { return audio_ ? &*audio_ : nullptr; }
    Text& addText() { return text_.emplace(); }
    Image& addImage() { return image_.emplace(); }
    Button& addButton() { return button_.emplace(); }
    AudioSource& addAudio() { return audio_.emplace(); }

    /// Children drawn outside this object's rectangle are cut off (a reel window).
    bool clipChildren = false;
    /// Drawn (and pointed at) after everything that is not: a modal panel or popup covers the
    /// controls that come later in scene order, such as the top bar's sound switch.
    bool onTop = false;
    /// A modal layer (a popup, a panel, their shade): while it is shown, everything drawn
    /// before it lies under it, out of reach of the pointer, Space, the driver's taps and the
    /// back key, wherever it is pressed; what it holds and what is drawn after it stay
    /// reachable (runtime/modal_layers.h).
    bool modal = false;
    /// Where on a screen that shows more than the 1080 x 1920 layout the object stays: the
    /// point (x, y) of the visible screen it keeps its layout offset from, 0 the left or
    /// bottom edge, 0.5 the middle, 1 the right or top edge. Empty: it moves with its parent.
    std::optional<Vec2> anchor;

    /// Add a game component. Its onEnable runs now if the object is shown; start runs
    /// before its first update.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    /// Attach a component made elsewhere (the scene loader's factories). With `enableNow`
    /// false the caller enables it later (after configuring it).
    Component& attach(std::unique_ptr<Component> component, bool enableNow = true);

    /// The first component of type T on this object, or null.
    template <class T>
    T* component() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class TweenManager;
    int liveTweens_ = 0;  ///< tweens animating this object (kills of an untweened object cost nothing)
    int startedTweens_ = 0;  ///< of those, the ones whose delay has passed
    int lazyTweens_ = 0;     ///< of those, loops left unstepped until a value is read
    std::vector<std::uint32_t> tweenSlots_;  ///< the manager's indexes of this object's tweens, in creation order
    /// Bring lazily stepped tweens up to date (logically const: the value is what frame-by-frame
    /// stepping would already have left).
    void syncTweens() const {
        if (lazyTweens_ > 0) syncTweensNow();
    }
    void syncTweensNow() const;
    void propagateActive(bool wasActive, bool isActive);

    World* world_;
    ObjectHandle handle_;
    std::string name_;
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    /// A component was ever attached to this object or one below it (kept once set: a
    /// destroyed child's mark only costs a walk that finds nothing).
    bool componentsBelow_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
    std::optional<Text> text_;
    std::optional<Image> image_;
    std::optional<Button> button_;
    std::optional<AudioSource> audio_;
};

}  // namespace bv
