#pragma once
#include "runtime/component.h"
#include "runtime/refs.h"

namespace bv {

/// The "bigWin" overlay: pops in (scale to 1, out-back), lights its six lamps one by one,
/// flashes them four times and removes itself 2.4 s after it was enabled.
class BigWin : public Component {
public:
    void configure(const SceneFields& fields) override;
    void onEnable() override;

    ObjectRef bg, light1, light2, light3, light4, light5, light6;

private:
    Routine show();
};

}  // namespace bv
