#include "services/video_pop.h"

#include "runtime/scene_fields.h"

namespace bv {

void videoPop::configure(const SceneFields&) {}
void videoPop::onEnable() {}

}  // namespace bv
