/*
 * Turns a text such as "1.5:Spin,3:Reel+40-10" into clicks sorted by time, then plays them as SDL
 * mouse events. The parser rejects the whole text at the first malformed item.
 * ScriptedClicker::frame is called again and again with the elapsed time and sends at most one
 * event per call, a press or its release, so presses never overlap.
 */
#include "desktop/scripted_clicks.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "runtime/hit_test.h"
#include "runtime/world.h"

namespace bv {

namespace {

/// A signed number at the front of `text` ("+12", "-0.5"), taken off it.
std::optional<float> signedNumber(std::string_view& text) {
    // The sign is read by hand because from_chars accepts no leading plus. The text is shortened
    // only on success.
    if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    const bool negative = text[0] == '-';
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), value);
    if (ec != std::errc{} || !std::isfinite(value) || end == text.data() + 1) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return negative ? -value : value;
}

/// "NAME" or "NAME+DX+DY" (either sign on each).
std::optional<ScriptedClick> clickOn(double at, std::string_view target) {
    // The first sign ends the name, so a name cannot contain plus or minus. "Reel+40-10" gives
    // "Reel" and the drag (40, -10), while "Reel+40" fails for want of a second number.
    const std::size_t sign = target.find_first_of("+-");
    if (sign == 0) return std::nullopt;
    ScriptedClick click{at, std::string(target.substr(0, sign)), std::nullopt};
    if (sign == std::string_view::npos) return click;
    std::string_view drag = target.substr(sign);
    const auto dx = signedNumber(drag);
    const auto dy = dx ? signedNumber(drag) : std::nullopt;
    if (!dy || !drag.empty()) return std::nullopt;
    click.dragBy = Vec2{*dx, *dy};
    return click;
}

}  // namespace

std::optional<std::vector<ScriptedClick>> parseScriptedClicks(std::string_view text) {
    std::vector<ScriptedClick> clicks;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        const std::size_t colon = item.find(':');
        if (colon == std::string_view::npos || colon + 1 >= item.size()) return std::nullopt;
        double at = 0;
        const auto [end, ec] = std::from_chars(item.data(), item.data() + colon, at);
        // Written as !(at >= 0) so that NaN is refused along with negative times.
        if (ec != std::errc{} || end != item.data() + colon || !(at >= 0) || !std::isfinite(at)) return std::nullopt;
        const auto click = clickOn(at, item.substr(colon + 1));
        if (!click) return std::nullopt;
        clicks.push_back(*click);
        if (comma != std::string_view::npos && text.empty()) return std::nullopt;  // a trailing comma
    }
    if (clicks.empty()) return std::nullopt;
    // Stable, so clicks with equal times keep the order they had in the text.
    std::stable_sort(clicks.begin(), clicks.end(),
                     [](const ScriptedClick& a, const ScriptedClick& b) { return a.atSeconds < b.atSeconds; });
    return clicks;
}

ScriptedClicker::ScriptedClicker(std::vector<ScriptedClick> clicks) : clicks_(std::move(clicks)) {}

namespace {
void pushButton(Uint32 type, int x, int y, std::uint32_t windowId) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = windowId;
    e.button.which = 0;  // the mouse, not a touch
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}
}  // namespace

void ScriptedClicker::frame(double elapsed, const World& world, const CanvasFit& fit, float pointsPerPixelX,
                            float pointsPerPixelY, std::uint32_t windowId) {
    // While a press is held nothing else is considered. The release returns too, so a click
    // already due waits for a later call.
    if (releaseAt_) {
        if (elapsed < *releaseAt_) return;
        pushButton(SDL_MOUSEBUTTONUP, endX_, endY_, windowId);
        releaseAt_.reset();
        return;
    }
    if (next_ >= clicks_.size() || elapsed < clicks_[next_].atSeconds) return;
    const GameObject* target = world.find(clicks_[next_].button);
    const Button* b = target ? target->button() : nullptr;
    // next_ stays put, so this click is tried again on the next call and the ones after it wait
    // behind it.
    if (!b || !b->interactable) return;  // not there yet
    const std::optional<Vec2> centre = pixelCentre(world, fit, *target);
    if (!centre) return;
    x_ = static_cast<int>(std::lround(centre->x * pointsPerPixelX));
    y_ = static_cast<int>(std::lround(centre->y * pointsPerPixelY));
    endX_ = x_, endY_ = y_;
    if (const auto& drag = clicks_[next_].dragBy) {
        // Layout units (y up) to the window's points (y down).
        endX_ = static_cast<int>(std::lround((centre->x + drag->x * fit.scale) * pointsPerPixelX));
        // With a scale of 0.5 and one point per pixel, a centre at y 300 dragged by +40 ends at
        // 300 - 20 = 280, higher on screen.
        endY_ = static_cast<int>(std::lround((centre->y - drag->y * fit.scale) * pointsPerPixelY));
    }
    pushButton(SDL_MOUSEBUTTONDOWN, x_, y_, windowId);
    // Counted from the actual press, not the scripted time, so a late click is held just as long.
    releaseAt_ = elapsed + kHoldSeconds;
    ++next_;
}

}  // namespace bv
