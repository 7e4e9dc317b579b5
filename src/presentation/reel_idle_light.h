#pragma once
#include <vector>

#include "runtime/component.h"
#include "runtime/refs.h"

namespace bv {

/// Idle lights that pulse forever: each image fades in over 1.5 s and back, the i-th one
/// starting (i + 1) x 0.3 s after the object starts, so the row ripples.
class ReelIdleLight : public Component {
public:
    void configure(const SceneFields& fields) override;
    void start() override;

    std::vector<ObjectRef> reelLight;
};

}  // namespace bv
