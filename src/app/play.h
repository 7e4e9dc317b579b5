#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace bv {

class World;
class ScriptRecorder;

/// Plays in a window until the player quits; without a display, says so and returns 1.
/// With `startScene` the window opens on that scene after the start-up preparation of the
/// store instead of on the splash; a scene the game does not hold is an error (status 2).
/// Without `seed` the random source is seeded afresh from the system. With `recorder` the
/// session is written as a driver script that replays it; the wall clock then moves with the
/// frames from the whole second the session started in, so that the replay's clock does too.
int playInWindow(const std::optional<std::string>& storePath, std::optional<std::uint64_t> seed, std::ostream& err,
                 const std::optional<std::string>& startScene = std::nullopt, ScriptRecorder* recorder = nullptr);

/// A writer of NAME.png files into `dir` drawn offscreen, each a new owner-only file renamed
/// into place that is never one of `spared` nor any store (it throws OutputFileError saying
/// why); empty (after saying why) when this build or machine cannot draw.
std::function<void(const std::string&)> makeScreenshotWriter(World& world, const std::string& dir,
                                                             std::vector<std::filesystem::path> spared,
                                                             std::ostream& err, int width = 540, int height = 960);

}  // namespace bv
