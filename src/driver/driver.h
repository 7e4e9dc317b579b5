#pragma once
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bv {

class World;
class VirtualWallClock;

/// A script line the driver cannot run; the message starts with its line number.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What the driver needs beyond the world: the wall clock it sets, and optional hooks for
/// screenshots and for the scriptable ad network.
struct DriverContext {
    World& world;
    VirtualWallClock& clock;
    /// Writes NAME.png of the current frame; empty when no screenshots were asked for.
    std::function<void(const std::string& name)> shot;
    /// Handles "ad fill|fail [kind]" and "ad reward|close"; returns false for a word it does not know.
    std::function<bool(const std::string& action, const std::string& kind)> ad;
    /// The ad network calls made since the previous dump, as JSON text of an array.
    std::function<std::string()> takeAdCalls;
    /// Turns the noting of ad network calls on or off (off once no later dump prints them).
    std::function<void(bool on)> noteAdCalls = {};
    /// Told of every line that sets state or prints (store, clock, seed, rig, scene, ad, shot,
    /// dump), written so that it runs the same again, once it has been accepted; `settles`
    /// when the line's own frame of no time follows. Input and time are not told here: a
    /// recorder sees them as the world's frames (World::watchFrames). Empty: nobody listens.
    std::function<void(const std::string& line, bool settles)> echo = {};
};

/// Runs a driver script (one command a line, '#' starts a comment) and prints each dump as
/// one JSON line to `out`. Throws ScriptError naming the line on a line it cannot read.
/// When the game quits (World::quit) the run ends after that line with one last line,
/// {"t":T,"quit":"the game quit"}.
/// The streams a dump prints (log, sounds, ads) are kept only while a later line of the
/// script can still print them, so a long run without such dumps stays flat in memory.
/// `stop`, when given, is asked before each line: true ends the run there with a ScriptError.
void runScript(DriverContext& context, std::istream& script, std::ostream& out,
               const std::function<bool()>& stop = {});

/// The state of the world as one JSON object (the driver's dump): every field, or only
/// those named in `fields` (names from isDumpField), always in the same order.
std::string dumpState(DriverContext& context, const std::vector<std::string>& fields = {});
/// The same of any world (the window's at its end); `takeAdCalls` as the context's.
std::string dumpState(World& world, const std::vector<std::string>& fields,
                      const std::function<std::string()>& takeAdCalls = {});

/// A frame length as the `frames` command reads it back to the same double (shortest form).
std::string frameLengthText(double seconds);

/// Whether `name` is one of the dump's fields: t scene store texts shown interactable log sounds ads.
[[nodiscard]] bool isDumpField(std::string_view name);
/// The dump's field names, space-separated, for messages.
[[nodiscard]] std::string dumpFieldList();

}  // namespace bv
