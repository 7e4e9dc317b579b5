#pragma once
#include "runtime/component.h"
#include "runtime/refs.h"

namespace bv {

/// A hint that tells the player what a button does, shown only while that button can be
/// pressed: "Tap SPIN to turn the wheel" goes the moment the wheel starts turning and comes
/// back when the wheel is next opened. It sits on an object that stays shown (the hint's
/// parent), since a hidden object's components do not run.
class ButtonHint : public Component {
public:
    void configure(const SceneFields& fields) override;
    void onEnable() override { refresh(); }
    void update() override { refresh(); }

    ObjectRef button;  ///< the button the hint explains
    ObjectRef hint;    ///< shown while `button` is interactable, hidden otherwise

private:
    void refresh();
};

}  // namespace bv
