/*
 * Turns the arguments of brightvault into one run and its exit status. A first argument of math
 * hands the rest to the math commands; other arguments are parsed into Options, which then lead to
 * a scripted headless run or to the window. Bad values, an unreadable script and an unusable
 * recording path are refused before a headless session is built, with the reason on err. A
 * recorder, when asked for, is opened first and fed during the run, and its failure can turn a
 * successful status into 1.
 */
#include "app/command_line.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <fstream>
#include <iostream>
#include <optional>

#include "command_options/command_options.h"
#include "driver/driver.h"
#include "math_commands/math_command.h"
#include "app/play.h"
#include "app/quit_signals.h"
#include "app/script_recorder.h"
#include "session/session.h"
#include "runtime/virtual_wall_clock.h"

namespace bv {

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  brightvault                          play in a window\n"
    "  brightvault --scene NAME             play in a window, opened on that scene\n"
    "  brightvault --headless --script FILE [--store PATH] [--seed N] [--screenshots DIR] [--size WxH]\n"
    "  --record FILE.script                 with the window or --headless: write the session as a\n"
    "                                       driver script that replays it (FILE is replaced)\n"
    "  brightvault math eval MACHINE [--bet B] -- S1 S2 S3\n"
    "  brightvault math par MACHINE|FILE.json [--bet B] [--format text|json|csv]\n"
    "                                       (a column per bet; VI = z x standard deviation, z = 1.645/1.960/2.576)\n"
    "  brightvault math par --all [--format text|json|csv]\n"
    "  brightvault math simulate MACHINE --spins N [--threads T] [--seed S] [--bet B] [--plinko play|close]\n"
    "                           [--format text|json]\n"
    "  brightvault math plinko [--format text|json]\n"
    "  brightvault math session MACHINE --balance B --bet X --spins N --players P [--seed S] [--threads T]\n"
    "                          [--format text|json]\n"
    "  brightvault math report MACHINE|FILE.json [--bet B] [--out FILE.html] [--balance B] [--spins N] [--players P]\n"
    "                          [--seed S] [--threads T]   one HTML page of the machine's maths with its charts\n"
    "  brightvault math report --all [--out DIR] [...]   a page for each machine and DIR/index.html comparing them\n"
    "  brightvault --help | --version\n";

#ifndef BV_VERSION
// A build that defines BV_VERSION itself keeps its value; without one, --version prints
// "brightvault unknown".
#define BV_VERSION "unknown"
#endif

struct Options {
    bool help = false, version = false;
    bool headless = false;
    std::optional<std::string> script, store, screenshots, scene, record;
    // Empty means no --seed was given, which differs from --seed 0. The window then draws a random
    // seed, while a headless recording is told Random::kDefaultSeed.
    std::optional<std::uint64_t> seed;
    /// The headless screen in pixels: what the screen fitting sees and the screenshots' size.
    int width = 540, height = 960;
};

// Fills o from args, or says on err what is wrong and returns false; o may be half filled by then,
// so the caller must not use it. The seed and size are first taken as text so that a refusal can
// quote exactly what was typed.
bool parseOptions(const std::vector<std::string>& args, Options& o, std::ostream& err) {
    std::optional<std::string> seed, size;
    std::vector<std::string> words;
    CommandOptions options;
    options.flag("--headless", o.headless);
    options.value("--script", o.script);
    options.value("--store", o.store);
    options.value("--screenshots", o.screenshots);
    options.value("--scene", o.scene);
    options.value("--record", o.record);
    options.value("--seed", seed);
    options.value("--size", size);
    options.flag("-h,--help", o.help);
    options.flag("--version", o.version);
    options.words(words);
    if (const auto fault = options.parse(args)) {
        if (fault->kind == CommandOptions::Fault::Kind::UnknownOption)
            err << "unknown argument \"" << fault->option << "\"\n";
        else
            err << fault->text() << "\n";
        return false;
    }
    // No option run takes bare words: math has already been split off by runCommand, so the first
    // leftover is reported.
    if (!words.empty()) {
        err << "unknown argument \"" << words.front() << "\"\n";
        return false;
    }
    if (seed) {
        std::uint64_t v = 0;
        const auto [end, ec] = std::from_chars(seed->data(), seed->data() + seed->size(), v);
        // Both tests are needed. "12x" converts to 12 without an error but stops before the x, so
        // the end pointer refuses it; 18446744073709551616 is read to its end but overflows, so ec
        // refuses it. An empty value or "-1" holds no unsigned number and also fails through ec.
        if (ec != std::errc() || end != seed->data() + seed->size()) {
            err << "--seed takes a whole number from 0 to 18446744073709551615, not \"" << *seed << "\"\n";
            return false;
        }
        o.seed = v;
    }
    if (size) {
        const auto x = size->find('x');
        int w = 0, h = 0;
        const char* end = size->data() + size->size();
        // Each number must fill its whole side of the first x: "540x960" gives 540 and 960, while
        // "540x960x2" stops at the second x and is refused. The error codes need no look, because
        // from_chars leaves its target alone on failure: in "x960" or "99999999999x960" w stays 0
        // and falls below the minimum of 16.
        const bool ok = x != std::string::npos && std::from_chars(size->data(), size->data() + x, w).ptr == size->data() + x &&
                        std::from_chars(size->data() + x + 1, end, h).ptr == end && w >= 16 && h >= 16 && w <= 8192 &&
                        h <= 8192;
        if (!ok) {
            err << "--size takes WIDTHxHEIGHT in pixels, 16 to 8192 each (540x960), not \"" << *size << "\"\n";
            return false;
        }
        o.width = w;
        o.height = h;
    }
    return true;
}

/// Only a regular file of at most this size is read (a device or a pipe could feed the run
/// forever, and a folder holds no lines): hours of a recorded window session.
constexpr std::uintmax_t kLargestScript = 64 << 20;

// Returns the whole script, or nullopt with the reason in problem. The type is checked before the
// file is opened, since merely opening a pipe can block. An empty file is valid and gives an empty
// text.
std::optional<std::string> readScriptFile(const std::string& path, std::string& problem) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec) {
        problem = ec.message();
        return std::nullopt;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        problem = "not a regular file";
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kLargestScript) {
        problem = "larger than " + std::to_string(kLargestScript) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    // The read must deliver every byte counted above, so a file that shrinks in between counts as
    // unreadable instead of leaving zero bytes at the end of the text.
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        problem = "it cannot be read";
        return std::nullopt;
    }
    return text;
}

/// The recording file, opened before anything runs; null with the reason said when it cannot
/// be: a path it may not be (the script being run, the player's store) or cannot be.
std::unique_ptr<ScriptRecorder> openRecording(const Options& o, std::ostream& err) {
    const std::filesystem::path path = *o.record;
    for (const auto* other : {&o.script, &o.store}) {
        std::error_code ec;
        // Compares the files themselves, not their spelling, so a link or another relative path to
        // the script is caught too. A path that does not exist yet compares as false, which lets a
        // new recording through.
        if (*other && std::filesystem::equivalent(path, **other, ec)) {
            err << "brightvault: --record " << path.string() << " would replace the "
                << (other == &o.script ? "script being run" : "player's store") << "\n";
            return nullptr;
        }
    }
    try {
        return std::make_unique<ScriptRecorder>(path, storesToSpare(o.store));
    } catch (const RecordError& e) {
        err << "brightvault: " << e.what() << "\n";
        return nullptr;
    }
}

/// Says that the recording lost lines (a full disk); the status the run then ends with.
int recordingStatus(const ScriptRecorder* recorder, int status, std::ostream& err) {
    if (!recorder || !recorder->failure()) return status;
    err << "brightvault: the recording is incomplete: " << *recorder->failure() << "\n";
    // Only a success is turned into a failure: 0 becomes 1, while a script error keeps its 2.
    return status == 0 ? 1 : status;
}

// Runs the script against a session on a virtual clock. Without --store the session lives in
// memory, so nothing is kept from the run.
int runHeadless(const Options& o, std::ostream& out, std::ostream& err) {
    if (!o.script) {
        err << "--headless needs --script FILE\n" << kUsage;
        return 2;
    }
    std::string problem;
    const std::optional<std::string> text = readScriptFile(*o.script, problem);
    if (!text) {
        err << "cannot read the script " << *o.script << ": " << problem << "\n";
        return 2;
    }
    std::istringstream script(*text);
    std::unique_ptr<ScriptRecorder> recorder;
    // Comes after the script is fully in memory, so a run with an unreadable script never gets as
    // far as opening the recording.
    if (o.record && !(recorder = openRecording(o, err))) return 2;
    const QuitSignals signals;  // a signal ends the run between lines; the session still closes
    SessionOptions so;
    so.inMemory = !o.store;
    if (o.store) so.storePath = *o.store;
    so.virtualClock = true;
    so.keepRecords = true;  // the dumps read them
    so.seed = o.seed;
    Session session(std::move(so));
    // The cast is unchecked and holds only because virtualClock was set to true above; the two
    // must change together.
    DriverContext ctx{session.world(), static_cast<VirtualWallClock&>(session.clock()), {}, {}, {}};
    session.services().connectDriver(ctx);
    session.world().screenSize = {static_cast<float>(o.width), static_cast<float>(o.height)};
    auto camera = o.screenshots ? makeScreenshotWriter(session.world(), *o.screenshots, storesToSpare(o.store), err,
                                                       o.width, o.height)
                                : nullptr;
    // An empty writer is fine when no screenshots were asked for; with --screenshots it means they
    // cannot be made, and makeScreenshotWriter has already said why on err.
    if (o.screenshots && !camera) return 1;
    if (camera) ctx.shot = camera;
    if (recorder) {
        recorder->begin(session.world(), o.seed.value_or(Random::kDefaultSeed),
                        "a driver run of " + std::filesystem::path(*o.script).filename().string());
        ctx.echo = [&recorder](const std::string& line, bool settles) { recorder->line(line, settles); };
    }
    // Declared after the recorder and the session, so it is destroyed before both, also when
    // something other than a ScriptError leaves runScript and skips the finish() calls below.
    FinishRecording finishing{recorder.get()};
    try {
        runScript(ctx, script, out, [&signals] { return signals.requested(); });
    } catch (const ScriptError& e) {
        err << *o.script << ": " << e.what() << "\n";
        if (recorder) {
            // The note has to go in before finish(), so that the recording itself tells why it
            // ends early.
            recorder->note(std::string("the run stopped at an error: ") + e.what());
            recorder->finish();
        }
        session.close();
        return recordingStatus(recorder.get(), 2, err);
    }
    if (recorder) recorder->finish();
    session.close();
    return recordingStatus(recorder.get(), 0, err);
}

}  // namespace

int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Only the first argument selects the math commands, and they get what follows it without the
    // word itself.
    if (!args.empty() && args[0] == "math") return runMathCommand({args.begin() + 1, args.end()}, out, err);
    Options o;
    if (!parseOptions(args, o, err)) {
        err << kUsage;
        return 2;
    }
    // Reached only when all the arguments parsed, so --help beside a bad --seed still ends with 2.
    // Help that was asked for goes to out with status 0; after a usage error the same text goes to
    // err.
    if (o.help) {
        out << kUsage;
        return 0;
    }
    if (o.version) {
        out << "brightvault " << BV_VERSION << "\n";
        return 0;
    }
    try {
        if (o.headless) return runHeadless(o, out, err);
        // Checked after the headless branch has returned, so these options are known to lack
        // --headless here.
        if (o.script || o.screenshots) {
            err << "--script and --screenshots go with --headless\n" << kUsage;
            return 2;
        }
        std::unique_ptr<ScriptRecorder> recorder;
        if (o.record && !(recorder = openRecording(o, err))) return 2;
        const int status = playInWindow(o.store, o.seed, err, o.scene, recorder.get());
        return recordingStatus(recorder.get(), status, err);
    } catch (const SettingsStore::Failure& e) {
        // Has its own handler ahead of the general one so that the player also hears what became
        // of the saved game and the owed wins.
        err << "brightvault: " << e.what() << "\n"
            << "brightvault: The game stopped: what was saved before stays saved, and wins still owed are paid at "
               "the next start.\n";
        return 1;
    } catch (const std::exception& e) {
        err << "brightvault: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace bv
