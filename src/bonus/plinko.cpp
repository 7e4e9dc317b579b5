#include "bonus/plinko.h"

#include "runtime/scene_fields.h"

namespace bv {

void plinko::configure(const SceneFields& /*fields*/) {
    // The machine that opens the panel sets uiManager_ and leaderboard.
}

}  // namespace bv
