#include "presentation/reel_perspective.h"

#include <cstdio>

#include "runtime/game_object.h"
#include "runtime/world.h"

namespace bv {

float ReelPerspective::horizontalFor(double worldY) {
    if (worldY > -0.7 && worldY < 0) return -315.0f;
    if (worldY > -1.1 && worldY < 0.4) return -302.5f;
    return -295.0f;
}

void ReelPerspective::update() {
    auto& t = gameObject().transform();
    const Vec3 p = gameObject().worldPosition();
    // Division of a whole layout value by 100 is correctly rounded, so a symbol at layout
    // height -70 lands exactly on the band edge -0.7.
    const double x = p.x / kLayoutUnitsPerPerspectiveUnit;
    const double y = p.y / kLayoutUnitsPerPerspectiveUnit;
    const double z = p.z / kLayoutUnitsPerPerspectiveUnit;
    char line[96];
    std::snprintf(line, sizeof line, "(%.2f, %.2f, %.2f)", x, y, z);
    world().log().debug(line);
    t.localPosition.x = horizontalFor(y);
}

}  // namespace bv
