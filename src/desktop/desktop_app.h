#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "desktop/scripted_clicks.h"
#include "desktop/text_cache.h"

namespace bv {

class World;

struct DesktopOptions {
    std::filesystem::path artDir;  ///< holds <sprite>.svg
    FontFiles fonts;
    /// Where the window's place is kept between runs (empty: nothing is kept). Without a
    /// kept place the window opens as the largest portrait window that fits the display.
    std::filesystem::path windowMemory;
    /// End the loop after this much time of the game's clock (for runs under a virtual
    /// display; the clock is real time, slowed where frames are too long to be stepped whole).
    std::optional<double> quitAfterSeconds;
    /// Given the last drawn frame as the bytes of a PNG file when the loop ends (same runs);
    /// the caller writes it where it was asked to.
    std::function<void(const std::string& png)> lastFrame;
    /// Clicks played through the window's input as if the player made them (same runs).
    std::vector<ScriptedClick> scriptedClicks;
    /// Runs once the loop has ended, before the scene unloads (the state at the end, for runs
    /// under a virtual display).
    std::function<void()> atEnd;
    /// Asked every frame: true ends the loop as a quit does (a quit signal arrived).
    std::function<bool()> quitSignalled;
    /// Runs once the first frame is on the screen (work that must not delay it, such as
    /// opening the sound device).
    std::function<void()> firstFrameShown;

    /// A session being recorded as a driver script. The loop then runs the frames a replay
    /// can run again: every input event is handled in a frame of no time of its own (as the
    /// driver's lines are), and frame lengths are whole microseconds (written briefly and
    /// exactly). `beforeFrame` runs before every frame, the first included; `ended` when the
    /// loop ends, before the scene is unloaded.
    struct Recording {
        std::function<void()> beforeFrame;
        std::function<void()> ended;
    };
    std::optional<Recording> recording;
};

/// Runs the world in a window until the player closes it or the game quits: pointer and
/// touch presses on buttons, the back key (Escape, Backspace, the system back), Space as the
/// spin button, focus changes, one world step per frame with the measured frame time, and a
/// drawn frame at vsync when the picture changed (a frame that would show the same picture
/// is not drawn, and the loop waits for the next frame's time or input instead). The window
/// opens where placeWindow puts it and, at the end, its last place in the normal state
/// (neither minimised, maximised nor fullscreen) is kept in `windowMemory` once the player
/// has moved or resized it. Returns 0 after a clean exit, 2
/// when no display is available and 1 when the window cannot be made.
int runDesktop(World& world, const DesktopOptions& options);

}  // namespace bv
