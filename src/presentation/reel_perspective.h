#pragma once
#include "runtime/component.h"

namespace bv {

/// Makes a reel symbol follow a curved reel face: every frame its local horizontal position
/// is chosen from its height on screen, measured in perspective units (layout units / 100,
/// see kLayoutUnitsPerPerspectiveUnit), keeping its local height and depth.
class reelPerspective : public Component {
public:
    void update() override;

    /// Layout units in one perspective unit: the bands below were drawn for a view in which
    /// the canvas is 19.2 units tall with its centre at 0.
    static constexpr double kLayoutUnitsPerPerspectiveUnit = 100;

    /// The local horizontal position for a world height in perspective units.
    [[nodiscard]] static float horizontalFor(double worldY);

    bool started = false;  ///< kept for scene data that sets it; the behaviour does not read it
};

}  // namespace bv
