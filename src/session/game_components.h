#pragma once

namespace bv {

class ComponentRegistry;

/// Registers every game component type under the name scene descriptions use.
void registerGameComponents(ComponentRegistry& registry);

}  // namespace bv
