#pragma once
#include "runtime/component.h"
#include "runtime/refs.h"

namespace bv {

/// Animates the one-time video offer each time it is shown: the background and then the
/// three buttons grow from nothing with an overshoot.
class videoPop : public Component {
public:
    void configure(const SceneFields& fields) override;
    void onEnable() override;

    ObjectRef bg, freeSpinBtn, multi, thankBtn;
};

}  // namespace bv
