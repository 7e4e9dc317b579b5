#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/canvas_space.h"

namespace bv {

class World;

/// A click on a button by name at a moment of the game's clock since the window opened.
struct ScriptedClick {
    double atSeconds = 0;
    std::string button;
    friend bool operator==(const ScriptedClick&, const ScriptedClick&) = default;
};

/// Reads "SECONDS:NAME[,SECONDS:NAME...]" (e.g. "3.5:spinBtn"); none when the text is not
/// of that form (a negative or missing time, an empty name).
std::optional<std::vector<ScriptedClick>> parseScriptedClicks(std::string_view text);

/// Plays scripted clicks through the window's own input: when a click is due and its button
/// is shown and can be pressed, a left mouse button press at the centre of the button as
/// drawn goes into SDL's event queue, and its release a little later, so the pointer is
/// found by the same hit test as a real one. A button not there yet is waited for.
class ScriptedClicker {
public:
    /// How long the scripted button is held down.
    static constexpr double kHoldSeconds = 0.1;

    explicit ScriptedClicker(std::vector<ScriptedClick> clicks);

    /// Once a frame, before the window's events are read. `fit` is the last drawn output's;
    /// `pointsPerPixel` turns its pixels into the window's mouse coordinates.
    void frame(double elapsedSeconds, const World& world, const CanvasFit& fit, float pointsPerPixelX,
               float pointsPerPixelY, std::uint32_t windowId);

    [[nodiscard]] bool done() const { return next_ >= clicks_.size() && !releaseAt_; }
    /// The clicks still waiting for their button (each waits for the one before it).
    [[nodiscard]] std::vector<ScriptedClick> unplayed() const {
        return {clicks_.begin() + static_cast<std::ptrdiff_t>(next_), clicks_.end()};
    }

private:
    std::vector<ScriptedClick> clicks_;
    std::size_t next_ = 0;
    std::optional<double> releaseAt_;
    int x_ = 0, y_ = 0;
};

}  // namespace bv
