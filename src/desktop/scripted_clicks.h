#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/canvas_space.h"

namespace bv {

class World;

/// A click on a button by name at a moment of the game's clock since the window opened, or a
/// press there dragged by `dragBy` (layout units, y up) and let go at the end of the drag.
struct ScriptedClick {
    double atSeconds = 0;
    std::string button;
    std::optional<Vec2> dragBy;
    friend bool operator==(const ScriptedClick& a, const ScriptedClick& b) {
        return a.atSeconds == b.atSeconds && a.button == b.button && a.dragBy.has_value() == b.dragBy.has_value() &&
               (!a.dragBy || (a.dragBy->x == b.dragBy->x && a.dragBy->y == b.dragBy->y));
    }
};

/// Reads "SECONDS:NAME[,SECONDS:NAME...]" (e.g. "3.5:spinBtn"), where a NAME may end in a
/// drag "+DX+DY" with either sign ("6:machine2+0-600": pressed on machine2, dragged 600 layout
/// units down, let go there); none when the text is not of that form (a negative or missing
/// time, an empty name, a drag that is not two signed numbers).
std::optional<std::vector<ScriptedClick>> parseScriptedClicks(std::string_view text);

/// Plays scripted clicks through the window's own input: when a click is due and its button
/// is shown and can be pressed, a left mouse button press at the centre of the button as
/// drawn goes into SDL's event queue, and its release a little later, so the pointer is
/// found by the same hit test as a real one; a drag lets go at its end (the window reads
/// where a press ends, not the way there). A button not there yet is waited for.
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
    int endX_ = 0, endY_ = 0;  ///< where the pointer is let go
};

}  // namespace bv
