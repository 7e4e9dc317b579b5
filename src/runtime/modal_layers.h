#pragma once
// Modal layers: the popups and panels a scene declares `"modal": true`. While one is shown,
// everything drawn before it lies under it: the pointer (runtime/hit_test.h), Space
// (runtime/pointer_input.h), the driver's taps and the back key (World::backKeyFor) do not
// reach it, wherever the press is. What the layer holds and what is drawn after it (a popup
// opened over it, the services' own screens) stay reachable. A new popup blocks what lies
// under it by being declared a modal in its scene; no code keeps a list of popups.

namespace bv {

class GameObject;
class World;

/// Whether `object` is an open modal layer: marked modal and not on its way out (a popup
/// destroyed this frame is gone before anything is drawn or pressed again). Assumes it shown.
[[nodiscard]] bool isOpenModal(const GameObject& object);

/// The modal layer in front: of the shown objects marked modal, the one drawn last; null
/// when no popup or panel is open.
[[nodiscard]] GameObject* frontModal(const World& world);

/// Whether the shown object `object` lies under the shown modal layer `layer`: it is drawn
/// before it (its ancestors included), so it is neither the layer, inside it, nor over it.
[[nodiscard]] bool liesUnder(const World& world, const GameObject& object, const GameObject& layer);

/// The modal layer that `object` lies under, if any: the front one, since every layer lies
/// under it too. Null when the object is reachable (or not shown).
[[nodiscard]] GameObject* modalOver(const World& world, const GameObject& object);

}  // namespace bv
