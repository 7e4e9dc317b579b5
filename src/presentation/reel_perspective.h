#pragma once
#include "runtime/component.h"

namespace bv {

/// Makes a reel symbol follow a curved reel face: every frame its local horizontal position
/// is chosen from its height on screen, measured in perspective units (layout units / 100,
/// see kLayoutUnitsPerPerspectiveUnit), keeping its local height and depth.
class ReelPerspective : public Component {
public:
    void update() override;

    /// Layout units in one perspective unit. Heights are measured from the canvas centre, so
    /// the bands of horizontalFor cover layout heights -110 to 40 (-70 to 0 the innermost);
    /// a symbol that carries the correction must sit in a strip laid out for them.
    static constexpr double kLayoutUnitsPerPerspectiveUnit = 100;

    /// The local horizontal position for a world height in perspective units.
    [[nodiscard]] static float horizontalFor(double worldY);

    bool started = false;  ///< kept for scene data that sets it; the behaviour does not read it
};

}  // namespace bv
