#pragma once
#include "runtime/component.h"
#include "runtime/refs.h"

namespace bv {

/// The "awesomeWin" overlay: its bulb blinks four times, goes out, and the overlay removes
/// itself 1.6 s after it was enabled.
class AwesomeWin : public Component {
public:
    void configure(const SceneFields& fields) override;
    void onEnable() override;

    ObjectRef bulb;

private:
    Routine show();
};

}  // namespace bv
