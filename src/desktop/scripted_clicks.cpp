#include "desktop/scripted_clicks.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "runtime/hit_test.h"
#include "runtime/world.h"

namespace bv {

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
        if (ec != std::errc{} || end != item.data() + colon || !(at >= 0) || !std::isfinite(at)) return std::nullopt;
        clicks.push_back({at, std::string(item.substr(colon + 1))});
        if (comma != std::string_view::npos && text.empty()) return std::nullopt;  // a trailing comma
    }
    if (clicks.empty()) return std::nullopt;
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
    if (releaseAt_) {
        if (elapsed < *releaseAt_) return;
        pushButton(SDL_MOUSEBUTTONUP, x_, y_, windowId);
        releaseAt_.reset();
        return;
    }
    if (next_ >= clicks_.size() || elapsed < clicks_[next_].atSeconds) return;
    const GameObject* target = world.find(clicks_[next_].button);
    const Button* b = target ? target->button() : nullptr;
    if (!b || !b->interactable) return;  // not there yet
    const std::optional<Vec2> centre = pixelCentre(world, fit, *target);
    if (!centre) return;
    x_ = static_cast<int>(std::lround(centre->x * pointsPerPixelX));
    y_ = static_cast<int>(std::lround(centre->y * pointsPerPixelY));
    pushButton(SDL_MOUSEBUTTONDOWN, x_, y_, windowId);
    releaseAt_ = elapsed + kHoldSeconds;
    ++next_;
}

}  // namespace bv
