#pragma once
#include <vector>

#include "runtime/component.h"
#include "runtime/refs.h"

namespace bv {

/// Idle lights that pulse: each image fades in over 1.5 s and back, the i-th one starting
/// (i + 1) x 0.3 s after the object starts, so the row ripples, for as long as someone plays.
/// Once the screen has been left alone (`World::unattended`) they fade out and rest, so an
/// idle machine comes to a standstill; the next input starts the ripple again as at the start.
class ReelIdleLight : public Component {
public:
    void configure(const SceneFields& fields) override;
    void start() override;
    void update() override;

    std::vector<ObjectRef> reelLight;

private:
    void ripple(bool again);
    void rest();
    bool resting_ = false;
};

}  // namespace bv
