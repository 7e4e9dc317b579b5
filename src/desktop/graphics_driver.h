#pragma once

namespace bv {

/// Keeps SDL's video subsystem and its GL library loaded until the process ends, from the
/// first GPU renderer on. Making another GPU renderer is then quick (the driver is not
/// loaded again), and what the driver allocates stays reachable to the end: a leak checker
/// at exit sees it in a library still loaded, not lost in one already unloaded.
/// Call with the video subsystem running; later calls do nothing.
void keepGraphicsDriverLoaded();

}  // namespace bv
