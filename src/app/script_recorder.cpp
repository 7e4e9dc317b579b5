/*
 * Turns a running session into driver script text, one line at a time. begin() writes the starting
 * state and hooks frame() into the world; from then on each frame either joins the pending run in
 * frames_ or, when it carries input, becomes a driver line or a comment. Lines handed in through
 * line() join the same stream. Two things can be waiting at a time, a back press not yet settled
 * and the frames since the last line, and both go out in that order before newer script lines,
 * because a replay depends on the order. Text reaches the file through write(), which remembers
 * the first failure, and finish() flushes what is waiting and unhooks the callback.
 */
#include "app/script_recorder.h"

#include <date/date.h>
#include <date/tz.h>

#include <algorithm>
#include <cctype>
#include <variant>

#include "driver/driver.h"
#include "runtime/hit_test.h"
#include "runtime/world.h"
#include "local_services/overlay_root.h"

namespace bv {

namespace {

/// Frames written on one line at most, and the play time after which a line is written
/// anyway: a killed session loses no more than about a second.
constexpr std::size_t kFramesPerLine = 60;
constexpr double kSecondsPerLine = 1.0;

/// A word the driver reads back as it is: no space, no comment mark.
bool plainWord(const std::string& s) {
    // An empty key would leave the store line one word short, so it counts as not plain.
    if (s.empty()) return false;
    // The cast matters: isspace is undefined for negative values, which a plain char can hold for
    // bytes above 127.
    for (const char c : s)
        if (std::isspace(static_cast<unsigned char>(c)) || c == '#') return false;
    return true;
}

/// A text that `store text KEY TEXT` gives back unchanged (the driver cuts comments, ends a
/// line at its break and trims the end).
bool carriedText(const std::string& s) {
    if (s.find_first_of("#\n\r\v\f") != std::string::npos) return false;
    return s.empty() || (s.back() != ' ' && s.back() != '\t');
}

std::string localTimeText(const WallClock& clock) {
    // Floored to whole seconds first, since %S would otherwise print the clock's fraction as well.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(clock.now());
    const auto local = clock.zone().to_local(seconds);
    return date::format("%Y-%m-%dT%H:%M:%S", local);
}

}  // namespace

ScriptRecorder::ScriptRecorder(const std::filesystem::path& path, const std::vector<std::filesystem::path>& stores)
    : path_(path) {
    // Any failure to create or place the file surfaces here as RecordError, so the caller learns
    // of it before a session starts; failures after this point are only stored by write().
    try {
        out_ = std::make_unique<OutputFile>(path, stores);
        // In place at once and written line by line: a session killed half way leaves the
        // lines up to there under the name asked for.
        out_->place();
    } catch (const OutputFileError& e) {
        throw RecordError(std::string("cannot record: ") + e.what());
    }
}

ScriptRecorder::~ScriptRecorder() = default;

// The frame callback is installed last, so no frame line can come before the clock, seed and store
// lines it depends on. The callback holds this recorder's address, so finish() has to run before
// the recorder goes while the world still runs frames.
void ScriptRecorder::begin(World& world, std::uint64_t seed, const std::string& origin) {
    world_ = &world;
    note("Recorded by brightvault --record: " + origin + ".");
    note("Replay: brightvault --headless --script " + path_.filename().string());
    const WallClock& clock = world.wallClock();
    write("clock " + localTimeText(clock));
    if (clock.now() != std::chrono::floor<std::chrono::seconds>(clock.now()))
        note("the wall clock's fraction of a second is not carried: a replay's clock runs that much earlier");
    write("seed " + std::to_string(seed));
    writeStore();
    world.watchFrames([this](double seconds, const std::vector<InputEvent>& input) { frame(seconds, input); });
}

// Only int and string values have a store line. Any other type, a key that is not one plain word,
// or a text that would come back changed ends up as a comment instead.
void ScriptRecorder::writeStore() {
    const SettingsStore& store = world_->store();
    for (const auto& entry : store.entries()) {
        const std::string& key = entry.key;
        std::optional<std::string> line;
        if (plainWord(key)) {
            if (const int* n = std::get_if<int>(&entry.value)) line = "store int " + key + " " + std::to_string(*n);
            else if (const auto* t = std::get_if<std::string>(&entry.value); t && carriedText(*t))
                line = "store text " + key + " " + *t;
        }
        if (line) write(*line);
        else note("the stored key \"" + key + "\" has a name or value a script line cannot carry: a replay starts without it");
    }
    double owed = 0;
    for (const auto& win : store.owedWins()) owed += win.amount;
    if (owed > 0)
        note("the store owes " + std::to_string(static_cast<long long>(owed)) +
             " credits of wins not yet booked, which a script cannot carry: a replay's balance lacks them");
}

void ScriptRecorder::line(const std::string& text, bool settles) {
    // What ran before this line must stand before it in the script: first the back press, then the
    // frames that followed it.
    settleHeldBack();
    writeFrames();
    write(text);
    lineSettles_ = settles;
}

void ScriptRecorder::note(const std::string& text) { write("# " + text); }

void ScriptRecorder::frame(double seconds, const std::vector<InputEvent>& input) {
    settleHeldBack();
    // The flag covers just the next frame, whichever kind it is. A frame with time or input is
    // recorded as usual, and a later empty frame of no time is then recorded too.
    if (lineSettles_) {
        lineSettles_ = false;
        if (seconds == 0 && input.empty()) return;  // the last line's own frame
    }
    if (input.empty()) {
        frames_.push_back(seconds);
        framesSeconds_ += seconds;
        // Whichever limit comes first ends the line: four frames of 0.25 s reach the one second
        // long before the count reaches 60.
        if (frames_.size() >= kFramesPerLine || framesSeconds_ >= kSecondsPerLine) writeFrames();
        return;
    }
    // Input in a frame that has a length is never offered to inputLine(), because a driver line
    // runs in a frame of no time. A replayed line brings that frame with it, so the paths that
    // return early below add nothing to frames_.
    const std::optional<std::string> replayed = seconds == 0 ? inputLine(input) : std::nullopt;
    writeFrames();
    if (replayed && input.front().kind == InputEvent::Kind::Back) {
        heldBack_ = world_->input().backPressesTaken();
        return;
    }
    if (replayed) {
        write(*replayed);
        return;
    }
    std::string what;
    for (const auto& e : input) {
        const GameObject* o = world_->resolve(e.button);
        const std::string name = o ? "\"" + o->name() + "\"" : "a button";
        switch (e.kind) {
            case InputEvent::Kind::Press: what += " press on " + name; break;
            case InputEvent::Kind::Release: what += (e.over ? " release of " : " release off ") + name; break;
            case InputEvent::Kind::Back: what += " back key"; break;
            case InputEvent::Kind::FocusLost: what += " focus lost"; break;
            case InputEvent::Kind::FocusGained: what += " focus gained"; break;
        }
    }
    note("not replayed (no driver line gives it):" + what);
    frames_.push_back(seconds);
}

void ScriptRecorder::settleHeldBack() {
    if (!heldBack_) return;
    // The count was noted when the press was recorded; a higher count now means that a screen took
    // it, for example 3 then and 4 now.
    const bool taken = world_->input().backPressesTaken() > *heldBack_;
    heldBack_.reset();
    if (!taken) {
        write("key back");
        return;
    }
    // A service's screen (an ad, the sign-in prompt) took it; a replay has no such screen.
    note("not replayed: a back press that a service's own screen took");
    // The press still used a frame of no time, so that frame is kept to leave the replay with the
    // same sequence of frames.
    frames_.push_back(0);
}

std::optional<std::string> ScriptRecorder::buttonName(ObjectHandle handle) const {
    const GameObject* button = world_->resolve(handle);
    if (!button || !plainWord(button->name()) || OverlayRoot::holds(*button)) return std::nullopt;
    // The driver's pointer goes to the first shown button of the name.
    const GameObject* first = nullptr;
    // Visits objects in the world's own order and keeps the first active button of that name. With
    // two active buttons called "ok", only the first gets a name here; input on the second becomes
    // a comment.
    world_->forEachObject([&](GameObject& o) {
        if (!first && o.name() == button->name() && o.button() && o.activeInHierarchy()) first = &o;
    });
    if (first != button) return std::nullopt;
    return button->name();
}

std::string ScriptRecorder::pointerLine(const char* verb, const std::string& name, ObjectHandle button) const {
    const GameObject* b = world_->resolve(button);
    const Vec2 screen = world_->screenSize;
    const CanvasFit fit = CanvasFit::forOutput(static_cast<int>(screen.x), static_cast<int>(screen.y));
    const bool reached = b && pressableAtCentre(*world_, fit, *b);
    return std::string(reached ? "" : "direct ") + verb + " " + name;
}

std::optional<std::string> ScriptRecorder::inputLine(const std::vector<InputEvent>& input) {
    using Kind = InputEvent::Kind;
    // Press and release of one button within a single frame make a tap; any other combination of
    // several events has no driver line.
    if (input.size() == 2 && input[0].kind == Kind::Press && input[1].kind == Kind::Release &&
        input[0].button == input[1].button && input[1].over) {
        if (auto name = buttonName(input[0].button)) return pointerLine("tap", *name, input[0].button);
        return std::nullopt;
    }
    if (input.size() != 1) return std::nullopt;
    const InputEvent& e = input[0];
    // Looked up before the switch but used only by Release. The push_back under Press may
    // invalidate this iterator, so it must not be read after that.
    const auto pressedDirectly = std::find(directPresses_.begin(), directPresses_.end(), e.button);
    switch (e.kind) {
        case Kind::Press: {
            auto name = buttonName(e.button);
            if (!name) return std::nullopt;
            std::string line = pointerLine("press", *name, e.button);
            // Recognised by the prefix pointerLine() puts in front. The button is remembered so
            // that "direct press NAME" is later matched by "direct release NAME", even if its
            // centre can be reached by then.
            if (line.starts_with("direct ")) directPresses_.push_back(e.button);
            return line;
        }
        case Kind::Release: {
            const bool direct = pressedDirectly != directPresses_.end();
            // Dropped before the checks below, so the entry goes even when the release itself
            // yields no line.
            if (direct) directPresses_.erase(pressedDirectly);
            // Let go off the button: the driver's finger lets go away from every button. A
            // press given by name has no finger to drag away.
            if (!e.over) return !direct && world_->resolve(e.button) ? std::optional<std::string>("release") : std::nullopt;
            auto name = buttonName(e.button);
            if (!name) return std::nullopt;
            return direct ? "direct release " + *name : pointerLine("release", *name, e.button);
        }
        case Kind::Back: return "key back";
        case Kind::FocusLost: return "focus lost";
        case Kind::FocusGained: return "focus gained";
    }
    return std::nullopt;
}

void ScriptRecorder::writeFrames() {
    if (frames_.empty()) return;
    std::string text = "frames";
    // Joins neighbours of exactly equal length: lengths A, A, A, B, A give "frames 3xA B A".
    // Nearly equal lengths stay apart, since rounding them together would change the replayed
    // time.
    for (std::size_t i = 0; i < frames_.size();) {
        std::size_t same = i + 1;
        while (same < frames_.size() && frames_[same] == frames_[i]) ++same;
        text += ' ';
        if (same - i > 1) text += std::to_string(same - i) + "x";
        text += frameLengthText(frames_[i]);
        i = same;
    }
    frames_.clear();
    framesSeconds_ = 0;
    write(text);
}

void ScriptRecorder::finish() {
    if (finished_ || !world_) return;
    // Set before any work so that a second call, such as the one from FinishRecording, returns at
    // once. Without begin() there is no world, and nothing is written.
    finished_ = true;
    settleHeldBack();
    writeFrames();
    world_->watchFrames({});
    note("the figures at the end: " + dumpState(*world_, {"t", "scene", "store"}));
    if (world_->quitRequested()) note("the game quit on the last line above: a replay ends there");
    else write("dump t scene store");
}

void ScriptRecorder::write(const std::string& text) {
    // After the first failure later text is dropped, so the file gets no lines beyond a gap, and
    // the session plays on without an exception.
    if (failure_) return;
    try {
        out_->write(text + '\n');
    } catch (const OutputFileError& e) {
        failure_ = e.what();
    }
}

}  // namespace bv
