/*
 * Chooses the rectangle for the window's client area and converts it to and from a line of text.
 * placeWindow tries the remembered rectangle on the display that holds its centre, then falls back
 * to a new centred window; both work in the usable area less the frame. It touches no file or
 * window: the caller supplies the display areas and the text.
 */
#include "desktop/window_placement.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace bv {

namespace {

constexpr long kMaxSide = 100000;
constexpr long kMaxCoordinate = 1000000;

/// The part of a display's usable area that a client area may take, its frame left around it.
ScreenRect clientSpace(const ScreenRect& area, const WindowFrame& f) {
    // An area smaller than the frame gives a size of 0, not a negative one.
    return {area.x + f.left, area.y + f.top, std::max(0, area.w - f.left - f.right),
            std::max(0, area.h - f.top - f.bottom)};
}

// The right and bottom edges are outside, so with displays side by side at 0 and 1920, x = 1920
// belongs to the second alone.
bool contains(const ScreenRect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

/// `start` moved so that [start, start + size) lies in [lo, lo + room); when it cannot, at lo.
int keepInside(int start, int size, int lo, int room) { return std::max(lo, std::min(start, lo + room - size)); }

}  // namespace

ScreenRect placeWindow(const std::vector<ScreenRect>& usable, std::size_t openOn,
                       const std::optional<ScreenRect>& remembered, const WindowFrame& frame,
                       const WindowShape& shape) {
    if (usable.empty()) return {0, 0, shape.minW, shape.minH};

    if (remembered && remembered->w > 0 && remembered->h > 0) {
        const int cx = remembered->x + remembered->w / 2, cy = remembered->y + remembered->h / 2;
        for (const ScreenRect& area : usable) {
            if (!contains(area, cx, cy)) continue;
            const ScreenRect room = clientSpace(area, frame);
            // The minimum is applied last and wins over a display too small for it.
            const int w = std::max(shape.minW, std::min(remembered->w, room.w));
            const int h = std::max(shape.minH, std::min(remembered->h, room.h));
            // With room from 0 to 1920, a 400 wide window remembered at 1700 moves to 1520.
            return {keepInside(remembered->x, w, room.x, room.w), keepInside(remembered->y, h, room.y, room.h), w, h};
        }
    }

    const ScreenRect room = clientSpace(usable[openOn < usable.size() ? openOn : 0], frame);
    // The tallest portrait window whose width also fits.
    int h = std::min(room.h, room.w * shape.aspectH / shape.aspectW);
    // Taken back from the height, so rounding down cannot exceed the room: 500 wide allows a
    // height of 888, which gives 499. A room of 1920 x 1040 is bound by its height and gives 585 x
    // 1040.
    int w = h * shape.aspectW / shape.aspectH;
    if (w < shape.minW || h < shape.minH) return {room.x, room.y, shape.minW, shape.minH};
    return {room.x + (room.w - w) / 2, room.y + (room.h - h) / 2, w, h};
}

std::variant<ScreenRect, std::string> parseRememberedWindow(std::string_view text) {
    long v[4] = {};
    const char* p = text.data();
    const char* end = text.data() + text.size();
    const auto skipSpace = [&] {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
    };
    for (int i = 0; i < 4; ++i) {
        skipSpace();
        // from_chars skips no leading space and takes no plus sign. A number too large for long
        // fails here too, with the same message.
        const auto [next, ec] = std::from_chars(p, end, v[i]);
        if (ec != std::errc() || next == p)
            return std::string("expected four whole numbers \"X Y WIDTH HEIGHT\", number ") + std::to_string(i + 1) +
                   " is missing or not a whole number";
        p = next;
    }
    // Lets the newline that formatRememberedWindow writes pass the end check.
    skipSpace();
    if (p != end) return std::string("unexpected text after \"X Y WIDTH HEIGHT\"");
    if (v[2] < 1 || v[3] < 1 || v[2] > kMaxSide || v[3] > kMaxSide)
        return "the size " + std::to_string(v[2]) + "x" + std::to_string(v[3]) + " is not that of a window";
    // Compared both ways, not through labs: the most negative long has no magnitude.
    const auto offDesktop = [](long c) { return c < -kMaxCoordinate || c > kMaxCoordinate; };
    if (offDesktop(v[0]) || offDesktop(v[1]))
        return "the place " + std::to_string(v[0]) + "," + std::to_string(v[1]) + " is off any desktop";
    // The limits checked above fit an int, so these casts lose nothing.
    return ScreenRect{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
}

std::string formatRememberedWindow(const ScreenRect& r) {
    return std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.w) + " " + std::to_string(r.h) +
           "\n";
}

}  // namespace bv
