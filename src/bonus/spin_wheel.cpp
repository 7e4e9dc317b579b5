#include "bonus/spin_wheel.h"

#include <cmath>

#include "bonus/spin_wheel_manager.h"
#include "player/balance.h"
#include "player/number_format.h"
#include "runtime/object_edits.h"
#include "runtime/scene_fields.h"
#include "runtime/world.h"

namespace bv {

namespace {

constexpr float kOvershoot = 0.3f;

}  // namespace

void SpinWheel::configure(const SceneFields& fields) {
    spinLight_ = fields.object("spinLight");
    light1_ = fields.object("light1");
    wheelInsideLight_ = fields.object("wheelInsideLight");
    wheel_ = fields.object("wheel");
    spinWheelBtn_ = fields.object("spinWheelBtn");
    spinSound_ = fields.object("spinSound");
    spinSoundEnd_ = fields.object("spinSoundEnd");
    openSound_ = fields.object("openSound");
    myScript_ = fields.component<SpinWheelManager>("myScript");
}

void SpinWheel::start() {
    TweenManager& tweens = world().tweens();
    if (auto* o = spinLight_.get())
        tweens.to(*o, TweenProperty::Rotation, -180, 1.0).ease(Ease::Linear).loops(-1, LoopType::Restart);
    if (auto* o = light1_.get(); o && o->image())
        tweens.to(*o, TweenProperty::Alpha, 0, 2.0).loops(-1, LoopType::Yoyo);
    if (auto* o = wheelInsideLight_.get(); o && o->image())
        tweens.to(*o, TweenProperty::Alpha, 0, 1.0).loops(-1, LoopType::Yoyo);
}

void SpinWheel::onEnable() {
    setInteractable(spinWheelBtn_, true);
    if (auto* s = openSound_.get()) world().playSound(*s);
}

Component::Operation SpinWheel::operation(std::string_view name) {
    if (name == "spinTheWheel") return [this](const std::string&) { spinTheWheel(); };
    return {};
}

void SpinWheel::spinTheWheel() {
    // The button is disabled for the whole turn; a second press (or a call while the wheel
    // turns) does nothing.
    if (drawn_) return;
    if (auto* s = spinSound_.get()) world().playSound(*s);
    setInteractable(spinWheelBtn_, false);

    randomNo_ = world().random().range(0, static_cast<int>(kWinArray.size()));
    drawn_ = oweWin(world().store(), "wheel", kWinArray[static_cast<std::size_t>(randomNo_)]);

    GameObject* face = wheel_.get();
    if (!face) {
        makePayout();
        return;
    }
    // The turn starts from the face's angle within one revolution, so that every spin
    // makes four whole turns whatever the previous spin left behind.
    float& angle = face->transform().rotation;
    angle = std::fmod(angle, 360.0f);
    if (angle < 0) angle += 360.0f;
    const float target = kWinPos[static_cast<std::size_t>(randomNo_)] - kTurnDegrees;
    CompRef<SpinWheel> self(this);
    world().tweens().killTargetTransform(face->handle());
    world()
        .tweens()
        .to(*face, TweenProperty::Rotation, target, kTurnSeconds)
        .ease(Ease::OutBack, kOvershoot)
        .onComplete([self] {
            if (SpinWheel* w = self.get()) w->makePayout();
        });
}

void SpinWheel::makePayout() {
    if (!drawn_) return;
    const OwedWin prize = *drawn_;
    drawn_.reset();
    if (auto* s = spinSound_.get()) world().stopSound(*s);
    if (auto* s = spinSoundEnd_.get()) world().playSound(*s);
    if (SpinWheelManager* m = myScript_.get()) {
        m->makePayout(prize);
    } else {
        world().log().error("the wheel has no manager to pay its prize");
        drawn_ = prize;  // still owed: booked when the wheel goes
    }
}

void SpinWheel::onDestroy() {
    // A prize drawn whose turn has not ended when the scene goes is booked now.
    if (!drawn_) return;
    world().log().info("wheel prize booked on leaving: " + formatN0(drawn_->amount));
    payOwed(world().store(), world().log(), *drawn_);
    drawn_.reset();
}

}  // namespace bv
