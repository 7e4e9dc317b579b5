#include "presentation/reel_light_manager.h"

#include "runtime/scene_fields.h"
#include "runtime/world.h"

namespace bv {

namespace {

constexpr double kJackpotHold = 0.5;        // a jackpot flash keeps the columns lit this long
constexpr double kSmallWinFade = 0.5;       // one fade of a small-win blink
constexpr int kSmallWinFades = 40;          // back and forth: 20 s in all
constexpr double kBigWinStep = 0.3;         // seven steps: the pattern repeats every 2.1 s
constexpr double kFastSpinFade = 0.2;       // one fade of the fast-spin blink
constexpr int kFastSpinFades = 18;          // 3.6 s in all

constexpr Color kOpaqueWhite{1, 1, 1, 1};

void showLight(GameObject& light, bool opaqueWhite) {
    light.setActive(true);
    if (opaqueWhite)
        if (auto* img = light.image()) img->color = kOpaqueWhite;
}

void setAlpha(GameObject& light, float alpha) {
    if (auto* img = light.image()) img->color.a = alpha;
}

}  // namespace

void ReelLightManager::configure(const SceneFields& fields) {
    diaSet1 = fields.objects("diaSet1");
    diaSet2 = fields.objects("diaSet2");
    diaSet3 = fields.objects("diaSet3");
    diaSet4 = fields.objects("diaSet4");
}

void ReelLightManager::start() { hideAllDiaSet(); }

void ReelLightManager::hideAllDiaSet() {
    // Every spin asks: when nothing has been lit since the last hiding, all is hidden, still
    // and white already.
    if (lit_) {
        lit_ = false;
        for (auto* set : allSets())
            for (auto& ref : *set)
                if (auto* light = ref.get()) {
                    light->setActive(false);
                    world().tweens().killTarget(light->handle());
                    if (auto* img = light->image()) img->color = kOpaqueWhite;
                }
    }
    if (bigWinRunning_) {
        stopRoutine(bigWinRoutine_);
        bigWinRoutine_ = {};
        bigWinRunning_ = false;
    }
    smallWinRunning_ = false;
    fastSpinRunning_ = false;
}

void ReelLightManager::jackpotLight(const std::string& reelId) {
    lit_ = true;
    for (auto* set : framing(reelId))
        for (auto& ref : *set)
            if (auto* light = ref.get()) showLight(*light, false);
    startRoutine(hideAllSet());
}

Routine ReelLightManager::hideAllSet() {
    co_await waitSeconds(kJackpotHold);
    if (!big && !smallWinRunning_ && !fastSpinRunning_) hideAllDiaSet();
}

void ReelLightManager::smallWin(const std::string& reelId) {
    if (big) return;
    lit_ = true;
    for (auto* set : framing(reelId))
        for (auto& ref : *set)
            if (auto* light = ref.get()) {
                showLight(*light, true);
                world().tweens().to(*light, TweenProperty::Alpha, 0, kSmallWinFade).loops(kSmallWinFades, LoopType::Yoyo);
            }
    smallWinRunning_ = true;
}

void ReelLightManager::bigWin() {
    // One pattern at a time: a second call replaces the running one rather than racing it.
    if (bigWinRunning_) stopRoutine(bigWinRoutine_);
    lit_ = true;
    bigWinRunning_ = true;
    bigWinRoutine_ = startRoutine(bigWinAnim());
}

Routine ReelLightManager::bigWinAnim() {
    auto showSet = [this](std::vector<ObjectRef>& set) {
        lit_ = true;
        for (auto& ref : set)
            if (auto* light = ref.get()) showLight(*light, true);
    };
    auto hideAll = [this] {
        for (auto* set : allSets())
            for (auto& ref : *set)
                if (auto* light = ref.get()) light->setActive(false);
    };
    // Each pass is the whole pattern; the routine keeps its handle until the lights go off.
    for (;;) {
        bigWinRunning_ = true;
        for (auto* set : allSets()) {
            co_await waitSeconds(kBigWinStep);
            showSet(*set);
        }
        co_await waitSeconds(kBigWinStep);
        hideAll();
        co_await waitSeconds(kBigWinStep);
        for (auto* set : allSets()) showSet(*set);
        co_await waitSeconds(kBigWinStep);
        hideAll();
    }
}

void ReelLightManager::fastSpin() {
    fastSpinRunning_ = true;
    lit_ = true;
    const CompRef<ReelLightManager> self(this);
    for (auto* set : {&diaSet3, &diaSet4}) {
        for (std::size_t i = 0; i < set->size(); ++i) {
            auto* light = (*set)[i].get();
            if (!light) continue;
            const float from = i % 2 == 0 ? 1.0f : 0.0f;
            light->setActive(true);
            setAlpha(*light, from);
            auto tween = world().tweens().to(*light, TweenProperty::Alpha, 1.0f - from, kFastSpinFade);
            tween.loops(kFastSpinFades, LoopType::Yoyo);
            // All fades end together; the first light of the outer column closes the show.
            if (set == &diaSet4 && i == 0)
                tween.onComplete([self] {
                    if (auto* m = self.get()) m->hideAllDiaSet();
                });
        }
    }
}

std::vector<std::vector<ObjectRef>*> ReelLightManager::framing(std::string_view reelId) {
    if (reelId == "reel1") return {&diaSet1, &diaSet2};
    if (reelId == "reel2") return {&diaSet2, &diaSet3};
    if (reelId == "reel3") return {&diaSet3, &diaSet4};
    return {};
}

}  // namespace bv
