#include "runtime/tween.h"

#include <algorithm>
#include <cmath>

#include "runtime/game_object.h"
#include "runtime/world.h"

namespace bv {

namespace {
constexpr double kTimeEpsilon = 1e-9;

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
    Tween t;
    t.target = target.handle();
    t.property = property;
    t.end = endValue;
    t.duration = duration;
    t.createdAt = world_.time();
    ++target.liveTweens_;
    tweens_.push_back(std::move(t));
    return Builder(*this, tweens_.size() - 1);
}

float* TweenManager::valueOf(const Tween& t, GameObject& o) {
    auto& tr = o.transform();
    switch (t.property) {
        case TweenProperty::LocalX: return &tr.localPosition.x;
        case TweenProperty::LocalY: return &tr.localPosition.y;
        case TweenProperty::LocalZ: return &tr.localPosition.z;
        case TweenProperty::Scale:
        case TweenProperty::ScaleX: return &tr.localScale.x;
        case TweenProperty::ScaleY: return &tr.localScale.y;
        case TweenProperty::Rotation: return &tr.rotation;
        case TweenProperty::Alpha: return o.image() ? &o.image()->color.a : nullptr;
        case TweenProperty::Fill: return o.image() ? &o.image()->fillAmount : nullptr;
    }
    return nullptr;
}

void TweenManager::begin(Tween& t, GameObject& o) {
    float* v = valueOf(t, o);
    t.start = v ? *v : t.end;
    t.started = true;
    if (t.speedBased) {
        const double speed = t.duration;
        t.duration = speed > 0 ? std::abs(static_cast<double>(t.end) - t.start) / speed : 0;
    }
}

void TweenManager::apply(const Tween& t, GameObject& o, double progress) {
    float* v = valueOf(t, o);
    if (!v) return;
    const double eased = ease(t.curve, progress, t.overshoot);
    double value = t.start + (static_cast<double>(t.end) - t.start) * eased;
    if (t.snap) value = std::round(value);
    *v = static_cast<float>(value);
    if (t.property == TweenProperty::Scale) {
        auto& s = o.transform().localScale;
        s.y = s.z = s.x;
    }
}

void TweenManager::retire(Tween& t) {
    if (t.dead) return;
    t.dead = true;
    if (GameObject* o = world_.resolve(t.target)) --o->liveTweens_;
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

void TweenManager::advance(double now) {
    now_ = now;
    ++advancing_;
    // Tweens made by completions during this pass are appended and stepped in it too.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i].dead) continue;
        GameObject* o = world_.resolve(tweens_[i].target);
        if (!o) {
            retire(tweens_[i]);  // the target is gone: drop it without its callback
            continue;
        }
        const double elapsed = now - tweens_[i].createdAt - tweens_[i].delay;
        if (elapsed < -kTimeEpsilon) continue;
        Tween& t = tweens_[i];
        if (!t.started) begin(t, *o);
        if (t.duration <= 0) {
            finish(t, *o);
            retire(t);
        } else {
            const double loopsDone = elapsed / t.duration;
            if (t.loops >= 0 && loopsDone >= std::max(1, t.loops) - kTimeEpsilon) {
                finish(t, *o);
                retire(t);
            } else {
                const double whole = std::floor(loopsDone + kTimeEpsilon);
                double progress = std::clamp(loopsDone - whole, 0.0, 1.0);
                if (t.loopType == LoopType::Yoyo && static_cast<long long>(whole) % 2 == 1) progress = 1 - progress;
                apply(t, *o, progress);
                continue;
            }
        }
        // Finished: run the completion (which may add tweens, so do not hold a reference).
        auto callback = std::move(tweens_[i].onComplete);
        if (callback) callback();
    }
    --advancing_;
    if (advancing_ == 0) std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
}

template <class Pred>
int TweenManager::killWhere(ObjectHandle target, Pred pred, bool complete) {
    // With a target, at most its live tween count can match: stop once they are all found.
    const GameObject* owner = target.isNull() ? nullptr : world_.resolve(target);
    const int most = owner ? owner->liveTweens_ : -1;
    int count = 0;
    for (std::size_t i = 0; i < tweens_.size() && count != most; ++i) {
        if (tweens_[i].dead || !pred(tweens_[i])) continue;
        GameObject* o = world_.resolve(tweens_[i].target);
        retire(tweens_[i]);
        ++count;
        if (!complete || tweens_[i].loops < 0 || !o) continue;
        if (!tweens_[i].started) begin(tweens_[i], *o);
        finish(tweens_[i], *o);
        auto callback = std::move(tweens_[i].onComplete);
        if (callback) callback();
    }
    if (advancing_ == 0) std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
    return count;
}

int TweenManager::kill(TweenId id, bool complete) {
    if (id.isNull()) return 0;
    return killWhere({}, [&](const Tween& t) { return t.id == id; }, complete);
}

int TweenManager::killTarget(ObjectHandle target, bool complete) {
    if (untweened(target)) return 0;
    return killWhere(target, [&](const Tween& t) { return t.target == target; }, complete);
}

int TweenManager::killTargetImage(ObjectHandle target, bool complete) {
    if (untweened(target)) return 0;
    return killWhere(target, [&](const Tween& t) { return t.target == target && isImageProperty(t.property); }, complete);
}

int TweenManager::killTargetTransform(ObjectHandle target, bool complete) {
    if (untweened(target)) return 0;
    return killWhere(target, [&](const Tween& t) { return t.target == target && !isImageProperty(t.property); }, complete);
}

void TweenManager::dropOrphans() {
    for (auto& t : tweens_)
        if (!world_.resolve(t.target)) retire(t);
    if (advancing_ == 0) std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
}

std::size_t TweenManager::activeCount() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.dead; }));
}

bool TweenManager::hasTweensFor(ObjectHandle target) const {
    if (untweened(target)) return false;
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return !t.dead && t.target == target; });
}

std::optional<double> TweenManager::nextEnd() const {
    std::optional<double> best;
    for (const auto& t : tweens_) {
        if (t.dead || t.loops < 0) continue;
        double span = t.delay + (t.started || !t.speedBased ? t.duration * std::max(1, t.loops) : 0);
        if (!t.started && t.speedBased) span = t.delay;  // its length is known once it starts
        const double end = t.createdAt + span;
        if (!best || end < *best) best = end;
    }
    return best;
}

}  // namespace bv
