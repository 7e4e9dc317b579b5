#include "shell/splash.h"

#include "player/store_preparation.h"
#include "runtime/scene_fields.h"
#include "runtime/services/social_client.h"
#include "runtime/world.h"
#include "shell/scene_flow.h"

namespace bv {

void splash::configure(const SceneFields& fields) { loadingBar_ = fields.object("loadingBar"); }

void splash::start() {
    CompRef<splash> self(this);
    auto done = [self] {
        if (splash* s = self.get()) s->finishedLoading();
    };
    if (GameObject* bar = loadingBar_.get(); bar && bar->image()) {
        bar->image()->fillAmount = 0;
        world().tweens().to(*bar, TweenProperty::Fill, 1, kLoadingSeconds).onComplete(done);
    } else {
        startRoutine(loadWithoutBar());  // the same three seconds with no bar to show them
    }
    prepareStore(world().store(), world().log());
    initFb();
}

Routine splash::loadWithoutBar() {
    co_await waitSeconds(kLoadingSeconds);
    finishedLoading();
}

void splash::initFb() {
    // The social client is only started; nothing else in the game talks to it.
    SocialClient* social = world().service<SocialClient>();
    if (social && !social->isInitialized()) social->initialize();
}

void splash::finishedLoading() {
    world().log().info("finishedLoading");
    moveToScene(world(), sceneNames::kFlagship);
}

}  // namespace bv
