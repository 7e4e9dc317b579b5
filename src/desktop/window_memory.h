#pragma once
#include <filesystem>
#include <optional>

#include "desktop/window_placement.h"

namespace bv {

class Log;

/// The place the player gave the window, kept between runs in `file` (the form is that of
/// parseRememberedWindow). None when there is no file yet; a file that cannot be read or is
/// malformed is ignored, its reason logged as a warning naming the file.
[[nodiscard]] std::optional<ScreenRect> readRememberedWindow(const std::filesystem::path& file, Log& log);

/// Keeps `place` in `file`, owner-only like the player's other files: missing folders are
/// made with mode 0700, the file with 0600, written beside it and renamed over the old one so
/// that a crash leaves the old place or the new one. False, with the reason logged, when it
/// cannot be written.
bool writeRememberedWindow(const std::filesystem::path& file, const ScreenRect& place, Log& log);

}  // namespace bv
