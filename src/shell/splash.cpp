#include "shell/splash.h"

#include "player/start_up_settlement.h"
#include "player/store_preparation.h"
#include "runtime/scene_fields.h"
#include "runtime/services/social_client.h"
#include "runtime/world.h"
#include "shell/scene_flow.h"

namespace bv {

void Splash::configure(const SceneFields& fields) { loadingBar_ = fields.object("loadingBar"); }

void Splash::start() {
    if (GameObject* bar = loadingBar_.get()) {
        // The bar object sits at the bar's left end, so its horizontal scale grows it to the
        // right; only that axis moves (depth is not drawn and comes back to 1 at the end).
        bar->transform().localScale = {0, 1, 0};
        const ObjectRef barRef(bar);
        CompRef<Splash> self(this);
        world().tweens().to(*bar, TweenProperty::ScaleX, 1, kLoadingSeconds).onComplete([self, barRef] {
            if (GameObject* b = barRef.get()) b->transform().localScale = {1, 1, 1};
            if (Splash* s = self.get()) s->finishedLoading();
        });
    } else {
        startRoutine(loadWithoutBar());  // the same three seconds with no bar to show them
    }
    world().kept<StartUpSettlement>().add(prepareStore(world().store(), world().log()));
    initFb();
}

Routine Splash::loadWithoutBar() {
    co_await waitSeconds(kLoadingSeconds);
    finishedLoading();
}

void Splash::initFb() {
    // The social client is only started; nothing else in the game talks to it.
    SocialClient* social = world().service<SocialClient>();
    if (social && !social->isInitialized()) social->initialize();
}

void Splash::finishedLoading() {
    world().log().info("finishedLoading");
    moveToScene(world(), sceneNames::kFlagship);
}

}  // namespace bv
