#include "runtime/tween.h"

#include <algorithm>
#include <cmath>

#include "runtime/game_object.h"
#include "runtime/time_tolerance.h"
#include "runtime/world.h"

namespace bv {

namespace {
constexpr double kTimeEpsilon = 1e-9;
/// A lazy tween is woken this long before its end: more than the end test's own tolerance,
/// so that it is never late; waking early only costs a step.
constexpr double kLazyEndMargin = 1e-6;
/// A finite tween is stepped lazily only while it has longer than this to run.
constexpr double kLazyFiniteLeft = 1.0;

bool isImageProperty(TweenProperty p) { return p == TweenProperty::Alpha || p == TweenProperty::Fill; }
}  // namespace

TweenId TweenId::tag(std::string_view name) {
    // FNV-1a; the top bit stays clear so tags never equal an object id.
    std::uint64_t h = 14695981039346656037ull;
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    h &= ~(std::uint64_t{1} << 63);
    return {h == 0 ? 1 : h};
}

TweenManager::Builder TweenManager::to(GameObject& target, TweenProperty property, float endValue, double duration) {
    // The new tween's start and its order against the object's loops need them current.
    if (target.lazyTweens_ > 0) wake(target);
    Tween t;
    t.target = target.handle();
    t.property = property;
    t.end = endValue;
    t.duration = duration;
    t.createdAt = world_.time();
    ++target.liveTweens_;
    const auto index = static_cast<std::uint32_t>(tweens_.size());
    target.tweenSlots_.push_back(index);
    t.listed = true;
    tweens_.push_back(std::move(t));
    active_.push_back(index);
    touched();
    return Builder(*this, tweens_.size() - 1);
}

void TweenManager::retag(std::size_t index, TweenId id) {
    Tween& t = tweens_[index];
    if (t.id == id) return;
    if (!t.id.isNull()) std::erase(byId_[t.id.value], static_cast<std::uint32_t>(index));
    t.id = id;
    if (!id.isNull()) byId_[id.value].push_back(static_cast<std::uint32_t>(index));
}

inline float* TweenManager::valueOf(const Tween& t, GameObject& o) {
    // The raw fields: the readers of GameObject would sync again.
    auto& tr = o.transform_;
    Image* image = o.image_ ? &*o.image_ : nullptr;
    switch (t.property) {
        case TweenProperty::LocalX: return &tr.localPosition.x;
        case TweenProperty::LocalY: return &tr.localPosition.y;
        case TweenProperty::LocalZ: return &tr.localPosition.z;
        case TweenProperty::Scale:
        case TweenProperty::ScaleX: return &tr.localScale.x;
        case TweenProperty::ScaleY: return &tr.localScale.y;
        case TweenProperty::Rotation: return &tr.rotation;
        case TweenProperty::Alpha: return image ? &image->color.a : nullptr;
        case TweenProperty::Fill: return image ? &image->fillAmount : nullptr;
    }
    return nullptr;
}

void TweenManager::begin(Tween& t, GameObject& o) {
    float* v = valueOf(t, o);
    t.start = v ? *v : t.end;
    t.started = true;
    ++o.startedTweens_;
    touched();
    if (t.speedBased) {
        const double speed = t.duration;
        t.duration = speed > 0 ? std::abs(static_cast<double>(t.end) - t.start) / speed : 0;
    }
}

// Inline: the step of every tween a frame walks.
inline void TweenManager::apply(const Tween& t, GameObject& o, double progress) {
    float* v = valueOf(t, o);
    if (!v) return;
    const double eased = ease(t.curve, progress, t.overshoot);
    double value = t.start + (static_cast<double>(t.end) - t.start) * eased;
    if (t.snap) value = std::round(value);
    *v = static_cast<float>(value);
    if (t.property == TweenProperty::Scale) {
        auto& s = o.transform_.localScale;
        s.y = s.z = s.x;
    }
}

namespace {
/// Where a looping tween stands at `elapsed` seconds past its delay.
double loopProgress(double elapsed, double duration, bool yoyo) {
    const double loopsDone = elapsed / duration;
    const double shifted = loopsDone + kTimeEpsilon;
    // The loops done, rounded down: by truncation where that is the same (a tween past its
    // delay), which costs a fraction of std::floor without SSE4.1's rounding instruction.
    long long loops = 0;
    double whole = 0;
    if (shifted >= 0 && shifted < 0x1p62) {
        loops = static_cast<long long>(shifted);
        whole = static_cast<double>(loops);
    } else {
        whole = std::floor(shifted);
        loops = static_cast<long long>(whole);
    }
    double progress = std::clamp(loopsDone - whole, 0.0, 1.0);
    if (yoyo && loops % 2 == 1) progress = 1 - progress;
    return progress;
}
}  // namespace

bool TweenManager::lazyAllowed(const GameObject& o, double now) const {
    // All of the object's tweens or none: a stepped tween after a lazy one on the same value
    // would be overwritten when the lazy one is brought up to date. Only loops (forever, or
    // blinks of several loops) pay for the wake-up at their end, and only while they have a
    // while to run; the newest tweens are at the back.
    if (o.startedTweens_ != o.liveTweens_) return false;
    int live = o.liveTweens_;
    for (auto it = o.tweenSlots_.rbegin(); it != o.tweenSlots_.rend() && live > 0; ++it) {
        const Tween& t = tweens_[*it];
        if (t.dead) continue;
        --live;
        if (t.loops >= 0 && (t.loops < 2 || endOf(t) - now <= kLazyFiniteLeft)) return false;
    }
    return true;
}

double TweenManager::endOf(const Tween& t) {
    return t.createdAt + (t.delay + t.duration * std::max(1, t.loops));  // as nextEnd adds it up
}

void TweenManager::retire(Tween& t) {
    if (t.dead) return;
    t.dead = true;
    ++dead_;
    if (t.listed) stale_ = true;
    touched();
    if (GameObject* o = world_.resolve(t.target)) {
        --o->liveTweens_;
        if (t.started) --o->startedTweens_;
        if (t.isLazy) --o->lazyTweens_;
    }
    t.isLazy = false;
}

bool TweenManager::untweened(ObjectHandle target) const {
    const GameObject* o = world_.resolve(target);
    return !o || o->liveTweens_ == 0;
}

void TweenManager::finish(Tween& t, GameObject& o) {
    // The end state after all loops: a yoyo with an even loop count is back at its start.
    const int loops = std::max(1, t.loops);
    const bool backAtStart = t.loopType == LoopType::Yoyo && loops % 2 == 0;
    apply(t, o, backAtStart ? 0.0 : 1.0);
}

void TweenManager::sync(GameObject& o) {
    // A lazy tween the running pass has already gone by would have been stepped to this pass;
    // one it has yet to reach still holds the previous pass's value.
    for (std::uint32_t index : o.tweenSlots_) {
        Tween& t = tweens_[index];
        if (!t.isLazy) continue;
        const bool passed = !inAdvance_ || index < cursor_;
        const std::uint64_t pass = passed ? pass_ : pass_ - 1;
        if (t.appliedPass >= pass) continue;
        const double at = passed ? passTime_ : prevPassTime_;
        apply(t, o, loopProgress(at - t.createdAt - t.delay, t.duration, t.loopType == LoopType::Yoyo));
        t.appliedPass = pass;
    }
}

void TweenManager::wake(GameObject& o) {
    sync(o);
    for (std::uint32_t index : o.tweenSlots_) {
        Tween& t = tweens_[index];
        if (!t.isLazy) continue;
        t.isLazy = false;
        list(index);
    }
    o.lazyTweens_ = 0;
}

void TweenManager::list(std::uint32_t index) {
    Tween& t = tweens_[index];
    if (t.listed) return;  // its entry is still there
    t.listed = true;
    const auto at = std::lower_bound(active_.begin(), active_.end(), index);
    // Listed behind the running pass's place: the place moves with the entry it holds.
    if (inAdvance_ && at - active_.begin() <= static_cast<std::ptrdiff_t>(activePos_)) ++activePos_;
    active_.insert(at, index);
}

void TweenManager::setLazy(bool lazy) {
    if (lazy_ == lazy) return;
    lazy_ = lazy;
    if (!lazy)
        for (auto& t : tweens_)
            if (t.isLazy)
                if (GameObject* o = world_.resolve(t.target)) wake(*o);
}

void TweenManager::compact(bool inKill) {
    if (advancing_ > 0) return;
    if (stale_ && !inKill) {  // kills leave their entries to the next pass's end
        std::erase_if(active_, [this](std::uint32_t i) {
            Tween& t = tweens_[i];
            if (!t.dead && !t.isLazy) return false;
            t.listed = false;
            return true;
        });
        stale_ = false;
    }
    // Dead tweens cost a frame nothing; drop them once they are three quarters of the list
    // (each compaction moves every live tween).
    if (dead_ < 64 || dead_ * 4 < tweens_.size() * 3) return;
    for (auto& t : tweens_)
        if (GameObject* o = world_.resolve(t.target)) o->tweenSlots_.clear();
    for (auto& [id, indexes] : byId_) indexes.clear();
    std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
    dead_ = 0;
    active_.clear();
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        const auto index = static_cast<std::uint32_t>(i);
        if (GameObject* o = world_.resolve(tweens_[i].target)) o->tweenSlots_.push_back(index);
        if (!tweens_[i].id.isNull()) byId_[tweens_[i].id.value].push_back(index);
        tweens_[i].listed = !tweens_[i].isLazy;
        if (tweens_[i].listed) active_.push_back(index);
    }
    std::erase_if(byId_, [](const auto& entry) { return entry.second.empty(); });  // ids no tween has now
    lazyEnds_ = {};
    for (std::size_t i = 0; i < tweens_.size(); ++i)
        if (tweens_[i].isLazy && tweens_[i].loops >= 0) lazyEnds_.push({endOf(tweens_[i]), static_cast<std::uint32_t>(i)});
}

void TweenManager::advance(double now) {
    now_ = now;
    ++pass_;
    prevPassTime_ = passTime_;
    passTime_ = now;
    ++advancing_;
    inAdvance_ = true;
    cursor_ = 0;
    // Lazy tweens that end in this pass (or are about to) are stepped again, with every tween
    // of their object, so that they end and complete in this pass as stepping would have it.
    const double tolerance = timeTolerance(now);  // the pass's clock reading is one for every tween
    const double margin = std::max(kLazyEndMargin, 2 * tolerance);  // far into a long run too
    while (!lazyEnds_.empty() && lazyEnds_.top().end <= now + margin) {
        const std::uint32_t i = lazyEnds_.top().index;
        lazyEnds_.pop();
        if (!tweens_[i].isLazy) continue;  // woken or gone since
        if (GameObject* o = world_.resolve(tweens_[i].target)) wake(*o);
    }
    // Tweens made by completions during this pass are appended and stepped in it too.
    for (activePos_ = 0; activePos_ < active_.size(); ++activePos_) {
        const std::uint32_t i = active_[activePos_];
        cursor_ = i;
        if (tweens_[i].dead || tweens_[i].isLazy) continue;
        GameObject* o = world_.resolve(tweens_[i].target);
        if (!o) {
            retire(tweens_[i]);  // the target is gone: drop it without its callback
            continue;
        }
        const double elapsed = now - tweens_[i].createdAt - tweens_[i].delay;
        if (elapsed < -tolerance) continue;
        Tween& t = tweens_[i];
        if (!t.started) begin(t, *o);
        if (t.duration <= 0) {
            finish(t, *o);
            retire(t);
        } else if (t.loops >= 0 && (elapsed / t.duration >= std::max(1, t.loops) - kTimeEpsilon ||
                                    elapsed + tolerance >= t.duration * std::max(1, t.loops))) {
            finish(t, *o);
            retire(t);
        } else {
            apply(t, *o, loopProgress(elapsed, t.duration, t.loopType == LoopType::Yoyo));
            t.appliedPass = pass_;
            // On an object whose tweens have all started, no tween needs frame-by-frame steps
            // any more: a loop forever, a finite one until the pass where it ends.
            if (lazy_ && lazyAllowed(*o, now)) {
                t.isLazy = true;
                ++o->lazyTweens_;
                stale_ = true;
                if (t.loops >= 0) lazyEnds_.push({endOf(t), static_cast<std::uint32_t>(i)});
            }
            continue;
        }
        // Finished: run the completion (which may add tweens, so do not hold a reference).
        auto callback = std::move(tweens_[i].onComplete);
        if (callback) callback();
    }
    inAdvance_ = false;
    --advancing_;
    compact();
}

void TweenManager::killOne(std::uint32_t i, GameObject* target, bool complete) {
    retire(tweens_[i]);
    // A forever loop has no end to jump to; a tween whose object is gone has nothing to set.
    if (!complete || tweens_[i].loops < 0 || !target) return;
    if (!tweens_[i].started) begin(tweens_[i], *target);
    finish(tweens_[i], *target);
    auto callback = std::move(tweens_[i].onComplete);  // the call may add tweens and move the list
    if (callback) callback();
}

template <class Pred>
int TweenManager::killWhere(ObjectHandle target, Pred pred, bool complete) {
    // The object's own list, in creation order; completions may append to it.
    GameObject* owner = world_.resolve(target);
    if (!owner) return 0;
    if (owner->lazyTweens_ > 0) wake(*owner);
    const int most = owner->liveTweens_;
    int count = 0;
    ++advancing_;
    for (std::size_t k = 0; k < owner->tweenSlots_.size() && count != most; ++k) {
        const std::uint32_t i = owner->tweenSlots_[k];
        if (tweens_[i].dead || !pred(tweens_[i])) continue;
        killOne(i, owner, complete);
        ++count;
    }
    --advancing_;
    compact(true);
    return count;
}

int TweenManager::kill(TweenId id, bool complete) {
    if (id.isNull()) return 0;
    if (const auto ids = byId_.find(id.value); ids == byId_.end() || ids->second.empty()) return 0;
    int count = 0;
    ++advancing_;
    // In creation order; completions may add tweens of the same id, which are killed too.
    for (std::size_t k = 0;; ++k) {
        const auto ids = byId_.find(id.value);
        if (ids == byId_.end() || k >= ids->second.size()) break;
        const std::uint32_t i = ids->second[k];
        if (tweens_[i].dead) continue;
        GameObject* o = world_.resolve(tweens_[i].target);
        if (o && o->lazyTweens_ > 0) wake(*o);
        killOne(i, o, complete);
        ++count;
    }
    --advancing_;
    compact(true);
    return count;
}

int TweenManager::killTarget(ObjectHandle target, bool complete) {
    if (untweened(target)) return 0;
    return killWhere(target, [](const Tween&) { return true; }, complete);
}

int TweenManager::killTargetImage(ObjectHandle target, bool complete) {
    if (untweened(target)) return 0;
    return killWhere(target, [](const Tween& t) { return isImageProperty(t.property); }, complete);
}

int TweenManager::killTargetTransform(ObjectHandle target, bool complete) {
    if (untweened(target)) return 0;
    return killWhere(target, [](const Tween& t) { return !isImageProperty(t.property); }, complete);
}

void TweenManager::dropOrphans() {
    for (auto& t : tweens_)
        if (!t.dead && !world_.resolve(t.target)) retire(t);
    compact(true);
}

std::size_t TweenManager::activeCount() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.dead; }));
}

bool TweenManager::hasTweensFor(ObjectHandle target) const {
    if (untweened(target)) return false;
    const GameObject* o = world_.resolve(target);
    return std::any_of(o->tweenSlots_.begin(), o->tweenSlots_.end(), [&](std::uint32_t i) { return !tweens_[i].dead; });
}

std::optional<double> TweenManager::nextEnd() const {
    // Kept between calls: only a new tween, a start, an end or a kill can change it.
    if (endKnown_) return end_;
    std::optional<double> best;
    for (std::uint32_t i : active_) {  // lazy finite tweens are in lazyEnds_ below
        const Tween& t = tweens_[i];
        if (t.dead || t.loops < 0) continue;
        double span = t.delay + (t.started || !t.speedBased ? t.duration * std::max(1, t.loops) : 0);
        if (!t.started && t.speedBased) span = t.delay;  // its length is known once it starts
        const double end = t.createdAt + span;
        if (!best || end < *best) best = end;
    }
    // Lazy finite tweens wait in lazyEnds_; entries of tweens woken or gone since are dropped.
    while (!lazyEnds_.empty() && !tweens_[lazyEnds_.top().index].isLazy) lazyEnds_.pop();
    if (!lazyEnds_.empty() && (!best || lazyEnds_.top().end < *best)) best = lazyEnds_.top().end;
    end_ = best;
    endKnown_ = true;
    return best;
}

}  // namespace bv
