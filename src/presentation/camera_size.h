#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/component.h"
#include "runtime/refs.h"

namespace bv {

class UiManager;

/// Screen fitting: on a screen taller than 1.93 times its width, lowers the contents of the
/// three reels and the three highlight overlays of the registry on the same object, by a
/// fixed number of layout units chosen from the height-to-width ratio. Runs once at start.
class CameraSize : public Component {
public:
    void start() override;

private:
    CompRef<bv::UiManager> uiManager_;
};

/// height / width in hundredths, rounded to the nearest hundredth with halves to even,
/// computed on whole pixels so that 2248 / 1080 and the exact band edges come out exactly.
/// Empty when the width is not positive.
std::optional<std::int64_t> screenRatioHundredths(std::int64_t width, std::int64_t height);

/// The downward shift in layout units for a ratio in hundredths: none up to 1.93, 20 below
/// 2.07, 30 below 2.12, 35 from there on.
int fittingShift(std::int64_t ratioHundredths);

/// The ratio as the diagnostic line shows it: no trailing zeros ("1.78", "2.1", "2").
std::string ratioText(std::int64_t ratioHundredths);

}  // namespace bv
