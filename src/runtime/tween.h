#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <queue>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/easing.h"
#include "runtime/object_handle.h"

namespace bv {

class World;
class GameObject;

/// The one value of a scene object that a tween animates.
/// Scale sets all three axes to the value; ScaleX and ScaleY one axis only.
enum class TweenProperty : std::uint8_t { LocalX, LocalY, LocalZ, Scale, ScaleX, ScaleY, Rotation, Alpha, Fill };

enum class LoopType : std::uint8_t { Restart, Yoyo };

/// What a tween can be killed by, beside its target: a scene object or a named tag.
struct TweenId {
    std::uint64_t value = 0;
    static TweenId of(ObjectHandle h) { return {h.key() | (std::uint64_t{1} << 63)}; }
    static TweenId tag(std::string_view name);
    [[nodiscard]] bool isNull() const { return value == 0; }
    friend bool operator==(const TweenId&, const TweenId&) = default;
};

/// Keeps every running tween and steps them once per frame. A tween's clock starts in the
/// frame that creates it; its start value is read when its delay has passed. A tween whose
/// target is gone is dropped without a callback.
///
/// Lazy stepping: on an object whose tweens have all started, the tweens are not stepped frame
/// by frame; a value is computed when the object's transform or image is read
/// (`GameObject::transform()`, `image()`), as the last frame's step would have left it. A new
/// tween on the object, a kill or the object's end brings it up to date first, and a finite
/// tween is stepped again in the frame where it ends, so it ends and completes in that frame,
/// in creation order. Nothing can tell the difference but the cost: lights that loop or blink
/// while nobody draws cost nothing.
///
/// Usage:
///   world.tweens().to(light, TweenProperty::Alpha, 0, 0.5).loops(-1, LoopType::Yoyo);
///   world.tweens().killTarget(light.handle());
class TweenManager {
public:
    class Builder;

    explicit TweenManager(World& world) : world_(world) {}

    /// Tween `property` of `target` to `endValue` over `duration` seconds (or, after
    /// speedBased(), at `duration` units per second).
    Builder to(GameObject& target, TweenProperty property, float endValue, double duration);

    /// Kill the tweens with this id; with `complete`, each jumps to its end value and runs
    /// its completion first. Returns how many were killed.
    int kill(TweenId id, bool complete = false);
    /// Kill the tweens that animate this object.
    int killTarget(ObjectHandle target, bool complete = false);
    /// Kill the tweens of this object restricted to image values (alpha, fill) or to
    /// transform values (position, scale, rotation).
    int killTargetImage(ObjectHandle target, bool complete = false);
    int killTargetTransform(ObjectHandle target, bool complete = false);

    /// Drop the tweens whose target object is gone (after destructions).
    void dropOrphans();

    /// Step every tween to game time `now`; completions run in creation order.
    void advance(double now);

    [[nodiscard]] std::size_t activeCount() const;
    [[nodiscard]] bool hasTweensFor(ObjectHandle target) const;
    /// The earliest time at which a finite tween ends (for fast-forward).
    [[nodiscard]] std::optional<double> nextEnd() const;

    /// Step forever-looping tweens lazily (the default) or every frame (for comparisons).
    void setLazy(bool lazy);
    [[nodiscard]] bool lazy() const { return lazy_; }
    /// Bring the object's lazily stepped tweens up to date (GameObject's readers call it).
    void sync(GameObject& o);

private:
    /// What a frame's step reads comes first, in one cache line's worth; the id and the
    /// completion after it.
    struct Tween {
        ObjectHandle target;
        double createdAt = 0;
        double delay = 0;
        double duration = 0;  ///< per loop; for speed-based tweens the speed until started
        double overshoot = kDefaultOvershoot;
        std::uint64_t appliedPass = 0;  ///< the last advance whose value it wrote
        float start = 0, end = 0;
        int loops = 1;  ///< -1: forever
        TweenProperty property;
        Ease curve = kDefaultEase;
        LoopType loopType = LoopType::Restart;
        bool speedBased : 1 = false;
        bool snap : 1 = false;
        bool started : 1 = false;
        bool dead : 1 = false;
        bool isLazy : 1 = false;  ///< left unstepped until its object is read
        bool listed : 1 = false;  ///< in the stepped list (perhaps stale: dead or lazy since)
        TweenId id;
        std::function<void()> onComplete;
    };

    template <class Pred>
    int killWhere(ObjectHandle target, Pred pred, bool complete);
    void begin(Tween& t, GameObject& o);
    void apply(const Tween& t, GameObject& o, double progress);
    void finish(Tween& t, GameObject& o);
    void retire(Tween& t);
    /// Retires tween `i` and, when `complete` and it can end, sets its end on `target` and calls its completion.
    void killOne(std::uint32_t i, GameObject* target, bool complete);
    [[nodiscard]] bool untweened(ObjectHandle target) const;
    static float* valueOf(const Tween& t, GameObject& o);
    /// Stop stepping the object's tweens lazily, bringing them up to date first.
    void wake(GameObject& o);
    void compact(bool inKill = false);
    /// Whether the object's tweens may all be left unstepped from this pass on.
    [[nodiscard]] bool lazyAllowed(const GameObject& o, double now) const;
    /// When a started finite tween ends.
    static double endOf(const Tween& t);
    /// Put a tween that is neither dead nor lazy back into the stepped list, in creation order.
    void list(std::uint32_t index);
    void touched() { endKnown_ = false; }
    void retag(std::size_t index, TweenId id);

    World& world_;
    std::vector<Tween> tweens_;
    /// The indexes of the tweens a frame steps (neither dead nor lazy), in creation order, so
    /// that lit objects whose loops wait unread cost a frame nothing. Entries that died or went
    /// lazy since are skipped and dropped after the outermost pass (`stale_`).
    std::vector<std::uint32_t> active_;
    std::size_t activePos_ = 0;  ///< the entry of active_ the advance pass is at
    bool stale_ = false;
    /// Lazy finite tweens by end time (entries of tweens woken or gone since are skipped).
    struct LazyEnd {
        double end;
        std::uint32_t index;
        bool operator>(const LazyEnd& o) const { return end > o.end; }
    };
    mutable std::priority_queue<LazyEnd, std::vector<LazyEnd>, std::greater<>> lazyEnds_;
    /// The indexes of the tweens of each id, in creation order (dead ones until compaction), so
    /// a kill by id visits only its own tweens.
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> byId_;
    double now_ = 0;
    int advancing_ = 0;  ///< advance or kill passes under way (the list is compacted after the outermost)
    bool inAdvance_ = false;
    std::size_t cursor_ = 0;  ///< the tween the advance pass is at
    std::uint64_t pass_ = 0;  ///< advances so far
    double passTime_ = 0, prevPassTime_ = 0;
    std::size_t dead_ = 0;
    bool lazy_ = true;
    mutable bool endKnown_ = false;
    mutable std::optional<double> end_;
    friend class Builder;
};

/// Sets the options of a tween just made; use it at once (it indexes the manager's list).
class TweenManager::Builder {
public:
    Builder(TweenManager& m, std::size_t index) : m_(&m), index_(index) {}
    Builder& ease(Ease curve, float overshoot = kDefaultOvershoot) {
        t().curve = curve;
        t().overshoot = overshoot;
        return *this;
    }
    /// Loop count (-1 forever) and how each loop runs.
    Builder& loops(int count, LoopType type = LoopType::Restart) {
        t().loops = count;
        m_->touched();
        t().loopType = type;
        return *this;
    }
    Builder& delay(double seconds) {
        t().delay = seconds;
        m_->touched();
        return *this;
    }
    Builder& id(TweenId id) {
        m_->retag(index_, id);
        return *this;
    }
    /// Round the value to whole units at every step.
    Builder& snap(bool on = true) {
        t().snap = on;
        return *this;
    }
    /// The duration given to `to` is a speed in units per second.
    Builder& speedBased() {
        t().speedBased = true;
        m_->touched();
        return *this;
    }
    Builder& onComplete(std::function<void()> fn) {
        t().onComplete = std::move(fn);
        return *this;
    }

private:
    Tween& t() { return m_->tweens_[index_]; }
    TweenManager* m_;
    std::size_t index_;
};

}  // namespace bv
