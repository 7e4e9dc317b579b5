#pragma once

namespace bv {

class ComponentFactories;

/// Registers every game component type under the name scene descriptions use.
void registerGameComponents(ComponentFactories& components);

}  // namespace bv
