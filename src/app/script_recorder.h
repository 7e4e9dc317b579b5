#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/input.h"
#include "runtime/output_file.h"

namespace bv {

class World;

/// A file a recording cannot be written to (a folder, a device, no right to write).
class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Writes a session as a driver script that replays it (`brightvault --headless --script`):
/// at the top the wall clock, the seed of the random source and every stored key; then what
/// the player did as the driver's own lines (tap, press, release, key back, focus), the
/// frames the world ran in between with their exact lengths (`frames`), and the lines that
/// brought state in from outside (a driver run's store, seed, rig and scene lines; the ad
/// network's fills, failures, rewards and closings as `ad` lines); at the end a dump of the
/// time, the scene and the store, and the same figures as a comment. Each line is flushed as
/// it is written: a session that crashes or is killed leaves a script that replays it up to
/// its last second of frames.
///
/// Replaying gives the same draws, balances and dumps because the frames are the same: the
/// seed then yields the same draws in the same order. That holds when every input event was
/// handled in a frame of no time of its own, as the driver handles its lines (the window does
/// so while it records). Input a replay cannot give the same way becomes a comment, and its
/// frame still runs: a button with no name or not the first shown one of its name, a press on
/// a service's own screen (an ad, the sign-in prompt), a back press such a screen took.
///
///     ScriptRecorder recorder(path);               // throws RecordError
///     recorder.begin(world, seed, "a window session");
///     ...                                          // frames run; the recorder watches them
///     recorder.line("ad fill banner", true);       // then the world runs a frame of no time
///     world.step(0);
///     recorder.finish();
class ScriptRecorder {
public:
    /// Creates the file, or replaces the file that is there (a new file renamed over it at
    /// once, owner-only, runtime/output_file.h). Throws RecordError naming the path and the
    /// cause, among them a path that is one of `stores` or a journal of a store.
    explicit ScriptRecorder(const std::filesystem::path& path, const std::vector<std::filesystem::path>& stores = {});
    /// Leaves the world alone (it may be gone): finish() while the world lives.
    ~ScriptRecorder();
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    /// Writes the top (a comment naming `origin`, the clock, `seed`, every stored key) and
    /// starts watching the world's frames.
    void begin(World& world, std::uint64_t seed, const std::string& origin);
    /// A line that runs again as it stands; with `settles`, the next frame when it is of no
    /// time and without input is that line's own (the driver runs it as part of the line).
    void line(const std::string& text, bool settles);
    /// A comment line.
    void note(const std::string& text);
    /// Writes the frames not yet written and the end, and stops watching. The closing dump is
    /// left out when the game quit (a replay ends there by itself). Once only; later calls
    /// do nothing. Call it before the world goes (FinishRecording does, on every way out).
    void finish();

    /// The first write that failed, if one did.
    [[nodiscard]] const std::optional<std::string>& failure() const { return failure_; }
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    void frame(double realSeconds, const std::vector<InputEvent>& input);
    /// The driver line that gives exactly these events in one frame of no time, if any.
    [[nodiscard]] std::optional<std::string> inputLine(const std::vector<InputEvent>& input);
    /// "VERB NAME" where the driver's finger at the button's centre presses it, else
    /// "direct VERB NAME" (the window's pointer was elsewhere on it, say on a shade's edge).
    [[nodiscard]] std::string pointerLine(const char* verb, const std::string& name, ObjectHandle button) const;
    /// The name under which the driver's pointer finds this very button, if it does.
    [[nodiscard]] std::optional<std::string> buttonName(ObjectHandle button) const;
    void settleHeldBack();
    void writeFrames();
    void write(const std::string& text);
    void writeStore();

    std::filesystem::path path_;
    std::unique_ptr<OutputFile> out_;
    World* world_ = nullptr;
    bool finished_ = false;
    std::optional<std::string> failure_;
    std::vector<double> frames_;  ///< run and not yet written, oldest first
    double framesSeconds_ = 0;    ///< their sum
    bool lineSettles_ = false;    ///< the next frame of no time belongs to the last line
    /// A back press that ran in the last frame: written once it is known whether a service's
    /// screen took it (back presses taken before it).
    std::optional<std::uint64_t> heldBack_;
    /// Buttons whose press was written as "direct press": their release is "direct" too.
    std::vector<ObjectHandle> directPresses_;
};

/// Finishes a recording (if any) when it goes out of scope: made after the session, it runs
/// while the world still lives, on every way out of the run.
struct FinishRecording {
    ScriptRecorder* recorder;
    ~FinishRecording() {
        if (recorder) recorder->finish();
    }
};

}  // namespace bv
