/*
 * Runs the video offer from two sides: `onEnable` restarts the opening animation each time the
 * offer is shown, and `update` polls the ad controller to set the buttons and the status line.
 */
#include "services/video_pop.h"

#include "runtime/scene_fields.h"
#include "runtime/world.h"

namespace bv {

void VideoPop::configure(const SceneFields& fields) {
    bg = fields.object("bg");
    freeSpinBtn = fields.object("freeSpinBtn");
    multi = fields.object("multi");
    thankBtn = fields.object("thankBtn");
    if (fields.has("status")) status = fields.object("status");
    if (fields.has("adManager")) ads = fields.component<AdManager>("adManager");
}

void VideoPop::update() {
    auto* a = ads.get();
    if (!a) return;
    // Ready wins over loading, so the buttons are locked only while a load is under way and no
    // video is available.
    const bool ready = a->videoIsReady, loading = !ready && a->videoLoading();
    for (const ObjectRef* r : {&multi, &freeSpinBtn})
        if (auto* o = r->get(); o && o->button()) o->button()->interactable = !loading;
    if (auto* s = status.get(); s && s->text())
        s->text()->text = ready     ? ""
                          : loading ? "Your video is on its way\u2026"
                                    : "No video right now: tap a reward to try again";
}

void VideoPop::onEnable() {
    // Everything shrinks to zero at once, so parts with a delay stay invisible until their turn.
    // The last starts at 0.7 s and takes 0.3 s, ending at 1 s.
    for (const ObjectRef* r : {&bg, &freeSpinBtn, &multi, &thankBtn})
        if (auto* o = r->get()) o->transform().localScale = {0, 0, 0};
    auto grow = [&](const ObjectRef& r, double delay) {
        if (auto* o = r.get()) world().tweens().to(*o, TweenProperty::Scale, 1, 0.3).ease(Ease::OutBack).delay(delay);
    };
    grow(bg, 0);
    grow(multi, 0.2);
    grow(freeSpinBtn, 0.5);
    grow(thankBtn, 0.7);
}

}  // namespace bv
