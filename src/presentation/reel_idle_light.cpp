/*
 * Pulses a row of images in a staggered loop while someone plays and fades them to dark once the
 * world is unattended. update() acts only when that state changes, so running tweens are not
 * restarted every frame.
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

void ReelIdleLight::start() { ripple(false); }

void ReelIdleLight::update() {
    if (world().unattended() == resting_) return;
    resting_ = !resting_;
    if (resting_) rest();
    else ripple(true);
}

void ReelIdleLight::ripple(bool again) {
    for (std::size_t i = 0; i < reelLight.size(); ++i)
        if (auto* light = reelLight[i].get()) {
            if (again) {  // from dark, as at the start, however far the rest's fade has come
                world().tweens().killTarget(light->handle());
                if (Image* image = light->image()) image->color.a = 0;
            }
            // Endless: the pulse runs until rest() or a new ripple kills it.
            world()
                .tweens()
                .to(*light, TweenProperty::Alpha, 1, kFade)
                .delay(static_cast<double>(i + 1) * kStagger)
                .loops(-1, LoopType::Yoyo);
        }
}

void ReelIdleLight::rest() {
    for (const ObjectRef& ref : reelLight)
        if (auto* light = ref.get()) {
            // The endless pulse has to go first, or two tweens would drive the same alpha.
            world().tweens().killTarget(light->handle());
            world().tweens().to(*light, TweenProperty::Alpha, 0, kFade);
        }
}

}  // namespace bv
