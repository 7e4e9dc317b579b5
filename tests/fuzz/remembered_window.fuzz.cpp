// The window's kept place (window.txt): any text is read as a place on a desktop or refused
// with a reason, with no undefined arithmetic on the way (the sanitizers watch), and a place
// read back from its own written form is the same place.
#include "desktop/window_placement.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parsed = bv::parseRememberedWindow(bv::fuzz::text(data, size));
    const auto* place = std::get_if<bv::ScreenRect>(&parsed);
    if (place == nullptr) return 0;
    if (place->w < 1 || place->h < 1) bv::fuzz::broken();
    if (bv::parseRememberedWindow(bv::formatRememberedWindow(*place)) != parsed) bv::fuzz::broken();
    return 0;
}
