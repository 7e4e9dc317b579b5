#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace bv {

/// A rectangle in desktop coordinates (pixels of the window system, y down).
struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

/// What the window manager draws around a window's client area (title bar on top).
struct WindowFrame {
    int top = 0, left = 0, bottom = 0, right = 0;
};

/// The portrait shape the game is laid out for and the smallest window it is playable in:
/// a phone's 360 x 640, which fits every display from 1280 x 720 up with a panel and a
/// title bar, and in which the smallest text (29 layout units) is still 9.7 pixels tall.
struct WindowShape {
    int aspectW = 9, aspectH = 16;
    int minW = 360, minH = 640;
};

/// Where the window's client area goes.
///
/// `usable` holds each display's usable area (the desktop less task bars and docks); `openOn`
/// is the index of the display the window opens on. A `remembered` client area is kept
/// when its centre still lies on one of the displays (else it is a place on a monitor that
/// has gone, and the window opens as new); it is shrunk to fit that display if it became
/// smaller and moved so that, frame included, it lies inside its usable area. A new window is
/// the largest `shape` that fits, frame included, in the usable area of display `openOn`,
/// centred there. A display smaller than the minimum gets the minimum, at the area's top
/// left so that the title bar stays reachable. No display at all: the minimum at (0, 0).
[[nodiscard]] ScreenRect placeWindow(const std::vector<ScreenRect>& usable, std::size_t openOn,
                                     const std::optional<ScreenRect>& remembered, const WindowFrame& frame,
                                     const WindowShape& shape = {});

/// The remembered place's file: one line of four whole numbers "X Y WIDTH HEIGHT", the
/// window's client area in desktop pixels, as `formatRememberedWindow` writes it. Anything
/// else (missing or extra numbers, a width or height below 1 or above 100000, a
/// coordinate beyond ±1000000) is refused with the reason.
[[nodiscard]] std::variant<ScreenRect, std::string> parseRememberedWindow(std::string_view text);
[[nodiscard]] std::string formatRememberedWindow(const ScreenRect& r);

}  // namespace bv
