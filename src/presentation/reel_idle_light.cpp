/*
 * Starts one endless alpha tween per listed image, with delays growing by position in the list.
 */
#include "presentation/reel_idle_light.h"

#include "runtime/scene_fields.h"
#include "runtime/world.h"

namespace bv {

namespace {
constexpr double kFade = 1.5;
constexpr double kStagger = 0.3;
}  // namespace

void ReelIdleLight::configure(const SceneFields& fields) { reelLight = fields.objects("reelLight"); }

void ReelIdleLight::start() {
    // An empty entry is skipped but keeps its place, so the third light starts at 0.9 s even if
    // the second is missing.
    for (std::size_t i = 0; i < reelLight.size(); ++i)
        if (auto* light = reelLight[i].get())
            world()
                .tweens()
                .to(*light, TweenProperty::Alpha, 1, kFade)
                .delay(static_cast<double>(i + 1) * kStagger)
                .loops(-1, LoopType::Yoyo);
}

}  // namespace bv
