/*
 * Turns the screen size into a whole-number height-to-width ratio, picks a shift from it and moves
 * reel children and overlays down once at start. Integer hundredths keep the band comparisons
 * exact.
 */
#include "presentation/camera_size.h"

#include <cmath>
#include <cstdlib>

#include "registry/ui_manager.h"
#include "runtime/world.h"

namespace bv {

std::optional<std::int64_t> screenRatioHundredths(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height < 0) return std::nullopt;
    const std::int64_t scaled = height * 100;
    std::int64_t q = scaled / width;
    const std::int64_t twiceRest = (scaled % width) * 2;
    // Comparing twice the remainder with the width avoids fractions. At 200 x 403, 40300 / 200
    // gives 201 rest 100, an exact half, so odd 201 becomes 202; at 200 x 401, even 200 stays.
    if (twiceRest > width || (twiceRest == width && q % 2 != 0)) ++q;
    return q;
}

int fittingShift(std::int64_t r) {
    if (r <= 193) return 0;
    // For example, 1080 x 2248 gives 208 and so a shift of 30.
    if (r < 207) return 20;
    if (r < 212) return 30;
    return 35;
}

std::string ratioText(std::int64_t r) {
    std::string text = std::to_string(r / 100);
    const auto cents = r % 100;
    if (cents != 0) {
        text += '.';
        // The tens digit is written even when zero, so 205 reads "2.05" and not "2.5".
        text += static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
    }
    return text;
}

namespace {

// The shift is relative to the current position, so a second call on the same object would add up.
void lower(GameObject& o, float d) { o.transform().localPosition.y -= d; }

}  // namespace

void CameraSize::start() {
    uiManager_ = CompRef<bv::UiManager>(gameObject().component<bv::UiManager>());
    const auto width = std::llround(world().screenSize.x);
    const auto height = std::llround(world().screenSize.y);
    const auto r = screenRatioHundredths(width, height);
    if (!r) return;
    world().log().info(ratioText(*r) + "????");
    const int shift = fittingShift(*r);
    auto* registry = uiManager_.get();
    if (shift == 0 || !registry) return;
    const auto d = static_cast<float>(shift);
    for (std::size_t i = 0; i < 3; ++i) {
        if (i < registry->reel.size())
            if (auto* reel = registry->reel[i].get())
                for (auto& child : reel->children()) lower(*child, d);
        if (i < registry->animSymbol.size())
            if (auto* overlay = registry->animSymbol[i].get()) lower(*overlay, d);
    }
}

}  // namespace bv
