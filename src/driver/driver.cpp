#include "driver/driver.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <istream>
#include <iterator>
#include <map>
#include <string_view>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <sstream>
#include <variant>
#include <vector>

#include "runtime/hit_test.h"
#include "runtime/modal_layers.h"
#include "runtime/pointer_input.h"
#include "runtime/virtual_wall_clock.h"
#include "runtime/world.h"

namespace bv {

namespace {

using Json = nlohmann::ordered_json;
constexpr double kFrame = 1.0 / 60.0;
/// The longest wait one line may ask for: a week of frames runs in seconds, and far longer
/// waits would take hours or, once the frame step vanishes beside the time, never end.
constexpr double kLongestWait = 7 * 24 * 3600;
/// A week of frames at 60 a second: the most one `frames` line runs (frames of no time too).
constexpr long long kLongestFrameRun = 7LL * 24 * 3600 * 60;

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

class LineRunner {
public:
    LineRunner(DriverContext& ctx, std::ostream& out) : ctx_(ctx), out_(out) {}

    void run(const std::string& raw) {
        std::string line = raw;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        w_ = words(line);
        if (w_.empty()) return;
        const std::string& cmd = w_[0];
        if (cmd == "store") store(line);
        else if (cmd == "clock") clock();
        else if (cmd == "seed") seed();
        else if (cmd == "rig") rig();
        else if (cmd == "scene") scene();
        else if (cmd == "tap" || cmd == "press" || cmd == "release") pointer(cmd);
        else if (cmd == "hold") hold();
        else if (cmd == "direct") direct();
        else if (cmd == "key") key();
        else if (cmd == "focus") focus();
        else if (cmd == "ad") ad();
        else if (cmd == "advance") advance();
        else if (cmd == "frames") frames();
        else if (cmd == "shot") shot();
        else if (cmd == "dump") dump();
        else fail("unknown command \"" + cmd + "\"");
    }

private:
    [[noreturn]] static void fail(const std::string& what) { throw std::invalid_argument(what); }

    void arity(std::size_t min, std::size_t max, const char* usage) const {
        if (w_.size() < min + 1 || w_.size() > max + 1) fail(std::string("usage: ") + usage);
    }
    static long long integer(const std::string& s) {
        long long v = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || p != s.data() + s.size()) fail("\"" + s + "\" is not a whole number");
        return v;
    }
    static int int32(const std::string& s) {
        const long long v = integer(s);
        if (v < INT32_MIN || v > INT32_MAX) fail("\"" + s + "\" does not fit a 32-bit integer");
        return static_cast<int>(v);
    }
    static double seconds(const std::string& s) {
        double v = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v) || v < 0)
            fail("\"" + s + "\" is not a number of seconds");
        if (v > kLongestWait)
            fail("\"" + s + "\" seconds is longer than one wait can reach (at most 604800 seconds, 7 days)");
        return v;
    }
    /// Run a frame of no duration so that queued input and new scenes take effect now.
    void settle() { ctx_.world.step(0); }
    /// Tells a listener of the line as it runs again (see DriverContext::echo).
    void echo(const std::string& line, bool settles = false) const {
        if (ctx_.echo) ctx_.echo(line, settles);
    }
    /// The line's words from the first on, joined by single spaces.
    [[nodiscard]] std::string joined() const {
        std::string out;
        for (const auto& w : w_) out += (out.empty() ? "" : " ") + w;
        return out;
    }

    void store(const std::string& line) {
        if (w_.size() < 3) fail("usage: store int KEY N | store text KEY TEXT");
        if (w_[1] == "int") {
            arity(3, 3, "store int KEY N");
            ctx_.world.store().setInt(w_[2], int32(w_[3]));
            echo(joined());
        } else if (w_[1] == "text") {
            // The text is the rest of the line after the key, as written.
            const auto keyAt = line.find(w_[2], line.find("text") + 4);
            std::string rest = line.substr(keyAt + w_[2].size());
            if (!rest.empty() && (rest[0] == ' ' || rest[0] == '\t')) rest.erase(0, 1);
            while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.pop_back();
            ctx_.world.store().setString(w_[2], rest);
            echo("store text " + w_[2] + " " + rest);
        } else {
            fail("store takes int or text, not \"" + w_[1] + "\"");
        }
    }
    void clock() {
        arity(1, 1, "clock YYYY-MM-DDTHH:MM:SS");
        const std::string& s = w_[1];
        const auto bad = [&] { fail("\"" + s + "\" is not a local time YYYY-MM-DDTHH:MM:SS"); };
        if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':') bad();
        auto field = [&](std::size_t at, std::size_t len) {
            int v = 0;
            auto [p, ec] = std::from_chars(s.data() + at, s.data() + at + len, v);
            if (ec != std::errc() || p != s.data() + at + len) bad();
            return v;
        };
        try {
            ctx_.clock.setLocal(field(0, 4), field(5, 2), field(8, 2), field(11, 2), field(14, 2), field(17, 2));
        } catch (const std::invalid_argument&) {
            bad();
        }
        echo(joined());
    }
    void seed() {
        arity(1, 1, "seed N");
        // Every seed --seed takes (0 to 2^64 - 1, a recording writes them); a negative one
        // stands for the same 64 bits.
        const std::string& s = w_[1];
        std::uint64_t seed = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), seed);
        if (ec != std::errc() || end != s.data() + s.size()) seed = static_cast<std::uint64_t>(integer(s));
        ctx_.world.random().seed(seed);
        echo(joined());
    }
    void rig() {
        if (w_.size() < 2) fail("usage: rig N [N ...]");
        std::vector<int> values;
        for (std::size_t i = 1; i < w_.size(); ++i) values.push_back(int32(w_[i]));
        ctx_.world.random().rig(values);
        echo(joined());
    }
    void scene() {
        arity(1, 1, "scene NAME");
        if (!ctx_.world.hasScene(w_[1])) fail("no scene named \"" + w_[1] + "\"");
        echo(joined(), true);
        ctx_.world.loadSceneNow(w_[1]);
        settle();
    }
    /// The first shown object of that name carrying a button (null when there is none:
    /// a pointer on nothing does nothing).
    GameObject* button(const std::string& name) const {
        GameObject* found = nullptr;
        ctx_.world.forEachObject([&](GameObject& o) {
            if (!found && o.name() == name && o.button() && o.activeInHierarchy()) found = &o;
        });
        return found;
    }
    /// The screen as the driver's pointer sees it: the one --size gives, as drawn.
    [[nodiscard]] CanvasFit fit() const {
        const Vec2 size = ctx_.world.screenSize;
        return CanvasFit::forOutput(static_cast<int>(size.x), static_cast<int>(size.y));
    }
    /// Where a finger goes to press the button `b`: its centre as drawn. None when it cannot
    /// be pressed now (a finger there presses nothing of it). A button under a modal layer,
    /// or covered at its centre by another button, is refused: a finger cannot reach it, and
    /// a script that means to press it anyway says so ("direct tap NAME").
    std::optional<Vec2> reach(const GameObject& b) const {
        const std::string& name = b.name();
        if (const GameObject* layer = modalOver(ctx_.world, b))
            fail("\"" + name + "\" lies under the open \"" + layer->name() +
                 "\": a pointer cannot reach it (\"direct tap " + name + "\" presses it by name)");
        if (!b.button()->interactable) return std::nullopt;
        const CanvasFit f = fit();
        const std::optional<Vec2> centre = pixelCentre(ctx_.world, f, b);
        const GameObject* hit = centre ? hitTest(ctx_.world, f, centre->x, centre->y) : nullptr;
        if (hit != &b)
            fail("\"" + name + "\" is covered at its centre by " +
                 (hit ? "\"" + hit->name() + "\"" : std::string("nothing a pointer can press")) +
                 ": a pointer there does not reach it (\"direct tap " + name + "\" presses it by name)");
        return centre;
    }
    /// A finger off the screen: letting go there is off every button.
    static constexpr Vec2 kAway{-1, -1};

    void pointer(const std::string& cmd) {
        if (cmd == "release" && w_.size() == 1) {
            if (letGo(kAway)) settle();
            return;
        }
        arity(1, 1, "tap|press NAME | release [NAME]");
        GameObject* b = button(w_[1]);
        if (!b) return;
        if (cmd == "release") {
            // The finger moves to NAME's centre and lets go: a click when NAME is what it holds.
            if (letGo(pixelCentre(ctx_.world, fit(), *b).value_or(finger_))) settle();
            return;
        }
        if (const std::optional<Vec2> at = reach(*b)) {
            touch(*at);
            if (cmd == "tap") letGo(*at);
        }
        settle();
    }
    void touch(Vec2 at) {
        finger_ = at;
        pointer_.pointerDown(kFinger, at.x, at.y, fit());
    }
    /// Lets the finger go at `at`; false when it held nothing.
    bool letGo(Vec2 at) {
        finger_ = at;
        if (pointer_.held(kFinger).isNull()) return false;
        pointer_.pointerUp(kFinger, at.x, at.y, fit());
        return true;
    }
    /// "direct tap|press|release NAME": the button itself, past whatever lies over it.
    void direct() {
        arity(2, 2, "direct tap|press|release NAME");
        const std::string& how = w_[1];
        if (how != "tap" && how != "press" && how != "release") fail("direct takes tap, press or release");
        GameObject* b = button(w_[2]);
        if (!b) return;
        if (how != "release") ctx_.world.input().push({InputEvent::Kind::Press, b->handle()});
        if (how != "press") ctx_.world.input().push({InputEvent::Kind::Release, b->handle()});
        settle();
    }
    void hold() {
        arity(2, 2, "hold NAME SECONDS");
        const double s = seconds(w_[2]);
        GameObject* b = button(w_[1]);
        const std::optional<Vec2> at = b ? reach(*b) : std::nullopt;
        if (b) {
            if (at) touch(*at);
            settle();
        }
        ctx_.world.advance(s, kFrame);
        // The finger has not moved: over the button still there it clicks.
        if (b) {
            if (at) letGo(*at);
            settle();
        }
    }
    void key() {
        arity(1, 1, "key back");
        if (w_[1] != "back") fail("the only key is back");
        ctx_.world.input().push({InputEvent::Kind::Back, {}});
        settle();
    }
    void focus() {
        arity(1, 1, "focus lost|gained");
        if (w_[1] == "lost") ctx_.world.input().push({InputEvent::Kind::FocusLost, {}});
        else if (w_[1] == "gained") ctx_.world.input().push({InputEvent::Kind::FocusGained, {}});
        else fail("focus is lost or gained");
        settle();
    }
    void ad() {
        arity(1, 2, "ad fill|fail [banner|interstitial|video] | ad reward | ad close | ad click");
        const std::string& action = w_[1];
        const std::string kind = w_.size() > 2 ? w_[2] : "";
        const bool loads = action == "fill" || action == "fail";
        if (!loads && action != "reward" && action != "close" && action != "click")
            fail("ad takes fill, fail, reward, close or click");
        if (!loads && !kind.empty()) fail("ad " + action + " takes no kind");
        if (!kind.empty() && kind != "banner" && kind != "interstitial" && kind != "video")
            fail("an ad kind is banner, interstitial or video");
        if (!ctx_.ad) fail("no scriptable ad network in this run");
        if (!ctx_.ad(action, kind)) fail("the ad network did not take \"" + action + "\"");
        echo(joined(), true);
        settle();
    }
    void advance() {
        arity(1, 1, "advance SECONDS");
        ctx_.world.advance(seconds(w_[1]), kFrame);
    }
    /// Frames of the lengths given, in order: a recorded session's own frame times, so that
    /// its tweens and timers run again exactly as they ran. "3x0.0166" is three frames.
    void frames() {
        if (w_.size() < 2) fail("usage: frames SECONDS|COUNTxSECONDS ...");
        std::vector<std::pair<long long, double>> runs;
        double total = 0;
        long long count = 0;
        for (std::size_t i = 1; i < w_.size(); ++i) {
            const std::string& item = w_[i];
            const auto x = item.find('x');
            const long long n = x == std::string::npos ? 1 : integer(item.substr(0, x));
            if (n < 1) fail("\"" + item + "\": a frame count is at least 1");
            const double length = seconds(x == std::string::npos ? item : item.substr(x + 1));
            count += n;
            total += static_cast<double>(n) * length;
            if (count > kLongestFrameRun || total > kLongestWait)
                fail("one frames line runs at most " + std::to_string(kLongestFrameRun) + " frames and 604800 seconds");
            runs.emplace_back(n, length);
        }
        for (const auto& [n, length] : runs)
            for (long long k = 0; k < n; ++k) ctx_.world.step(length);
    }
    void shot() {
        arity(1, 1, "shot NAME");
        const auto& name = w_[1];
        if (name.find('/') != std::string::npos || name.find("..") != std::string::npos)
            fail("a shot name is a plain file name");
        if (ctx_.shot) ctx_.shot(name);
        echo(joined());
    }
    void dump() {
        std::vector<std::string> fields(w_.begin() + 1, w_.end());
        for (const auto& f : fields)
            if (!isDumpField(f)) fail("dump has no field \"" + f + "\"; the fields are " + dumpFieldList());
        out_ << dumpState(ctx_, fields) << '\n';
        echo(joined());
    }

    /// The driver's one finger, pressing through the same hit test as a window's pointer.
    static constexpr std::int64_t kFinger = 0;
    DriverContext& ctx_;
    std::ostream& out_;
    std::vector<std::string> w_;
    PointerInput pointer_{ctx_.world};
    Vec2 finger_{kAway};  ///< where the finger last was
};

}  // namespace

namespace {

constexpr const char* kDumpFields[] = {"t", "scene", "store", "texts", "shown", "interactable", "log", "sounds", "ads"};

Json storeJson(const SettingsStore& store) {
    Json out = Json::object();
    for (const auto& e : store.entries())
        std::visit([&](const auto& v) { out[e.key] = v; }, e.value);
    return out;
}

/// "a/b/c": the names from the root down to the object.
std::string pathOf(const GameObject& o) {
    return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}

/// Each shown text by its object's name; where a name repeats (the machine's creditText and
/// plinko's), each of them by its path instead, and a path that repeats too by its path and
/// its place among them ("plinko/row/label", "plinko/row/label[2]").
Json textsJson(const std::vector<const GameObject*>& objects) {
    std::map<std::string, int> names;
    for (const GameObject* o : objects) ++names[o->name()];
    Json texts = Json::object();
    std::map<std::string, int> keys;
    for (const GameObject* o : objects) {
        std::string key = names[o->name()] > 1 ? pathOf(*o) : o->name();
        if (const int n = ++keys[key]; n > 1) {
            key.push_back('[');
            key.append(std::to_string(n));
            key.push_back(']');
        }
        texts[key] = o->text()->text;
    }
    return texts;
}

}  // namespace

bool isDumpField(std::string_view name) {
    for (const char* f : kDumpFields)
        if (name == f) return true;
    return false;
}

std::string dumpFieldList() {
    std::string out;
    for (const char* f : kDumpFields) {
        if (!out.empty()) out.push_back(' ');
        out.append(f);
    }
    return out;
}

std::string dumpState(DriverContext& ctx, const std::vector<std::string>& fields) {
    return dumpState(ctx.world, fields, ctx.takeAdCalls);
}

std::string dumpState(World& world, const std::vector<std::string>& fields,
                      const std::function<std::string()>& takeAdCalls) {
    // Fields come in their fixed order whatever order they were asked in; the streams (log,
    // sounds, ads) are taken only when printed, so a dump without them loses nothing.
    const auto wanted = [&](std::string_view f) {
        return fields.empty() || std::find(fields.begin(), fields.end(), f) != fields.end();
    };
    Json j = Json::object();
    if (wanted("t")) j["t"] = std::round(world.time() * 1e6) / 1e6;
    if (wanted("scene")) j["scene"] = world.sceneName();
    if (wanted("store")) j["store"] = storeJson(world.store());
    if (wanted("texts") || wanted("shown") || wanted("interactable")) {
        Json shown = Json::array();
        Json interactable = Json::array();
        std::set<std::string> shownSeen, interactableSeen;
        std::vector<const GameObject*> textObjects;
        world.forEachObject([&](GameObject& o) {
            if (!o.activeInHierarchy() || o.name().empty()) return;
            if (shownSeen.insert(o.name()).second) shown.push_back(o.name());
            if (o.text()) textObjects.push_back(&o);
            if (o.button() && o.button()->interactable && interactableSeen.insert(o.name()).second)
                interactable.push_back(o.name());
        });
        if (wanted("texts")) j["texts"] = textsJson(textObjects);
        if (wanted("shown")) j["shown"] = shown;
        if (wanted("interactable")) j["interactable"] = interactable;
    }
    if (wanted("log")) {
        Json log = Json::array();
        for (auto& line : world.log().takeNew()) log.push_back(line.text);
        j["log"] = log;
    }
    if (wanted("sounds")) j["sounds"] = world.takeStartedSounds();
    if (wanted("ads")) j["ads"] = takeAdCalls ? Json::parse(takeAdCalls()) : Json::array();
    // A stored text may hold bytes that are not UTF-8 (another program can write them): they
    // are shown as U+FFFD rather than failing this and every later dump.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string frameLengthText(double seconds) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, seconds);
    return ec == std::errc() ? std::string(text, end) : std::to_string(seconds);
}

namespace {

/// The streams a dump prints once and lets go of.
enum class Stream { Log, Sounds, Ads };
constexpr Stream kStreams[] = {Stream::Log, Stream::Sounds, Stream::Ads};

const char* streamField(Stream s) {
    switch (s) {
        case Stream::Log: return "log";
        case Stream::Sounds: return "sounds";
        case Stream::Ads: return "ads";
    }
    return "";
}

/// For each stream, the index of the last line whose dump prints it (-1: none does).
std::array<long, 3> lastReaders(const std::vector<std::string_view>& lines) {
    std::array<long, 3> last{-1, -1, -1};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line(lines[i]);
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const auto w = words(line);
        if (w.empty() || w[0] != "dump") continue;
        for (Stream s : kStreams)
            if (w.size() == 1 || std::find(w.begin() + 1, w.end(), streamField(s)) != w.end())
                last[static_cast<std::size_t>(s)] = static_cast<long>(i);
    }
    return last;
}

/// Stops keeping a stream that nothing will print again, and drops what it holds.
void stopKeeping(DriverContext& ctx, Stream s) {
    switch (s) {
        case Stream::Log:
            ctx.world.log().capture(false);
            ctx.world.log().clear();
            break;
        case Stream::Sounds:
            ctx.world.recordStartedSounds(false);
            ctx.world.takeStartedSounds();
            break;
        case Stream::Ads:
            if (ctx.noteAdCalls) ctx.noteAdCalls(false);
            break;
    }
}

}  // namespace

void runScript(DriverContext& ctx, std::istream& script, std::ostream& out, const std::function<bool()>& stop) {
    // The script is read whole: which streams a later dump prints is known before the first line runs.
    const std::string text{std::istreambuf_iterator<char>(script), std::istreambuf_iterator<char>()};
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < text.size();) {
        const auto end = std::min(text.find('\n', at), text.size());
        lines.push_back(std::string_view(text).substr(at, end - at));
        at = end + 1;
    }
    const auto lastReader = lastReaders(lines);
    std::array<bool, 3> kept{true, true, true};
    LineRunner runner(ctx, out);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto number = i + 1;
        for (Stream s : kStreams) {
            const auto k = static_cast<std::size_t>(s);
            if (kept[k] && static_cast<long>(i) > lastReader[k]) {
                stopKeeping(ctx, s);
                kept[k] = false;
            }
        }
        if (stop && stop()) throw ScriptError("line " + std::to_string(number) + ": stopped by a quit signal");
        try {
            runner.run(std::string(lines[i]));
        } catch (const SettingsStore::Failure& e) {
            // Not a fault of the script: the run ends as the game would, with the store's word.
            throw SettingsStore::Failure("line " + std::to_string(number) + ": " + e.what());
        } catch (const std::exception& e) {
            throw ScriptError("line " + std::to_string(number) + ": " + e.what());
        }
        if (ctx.world.quitRequested()) {
            // The game has ended itself (the rate page's exit): nothing after this line runs.
            Json last = Json::object();
            last["t"] = std::round(ctx.world.time() * 1e6) / 1e6;
            last["quit"] = "the game quit";
            out << last.dump() << '\n';
            return;
        }
    }
}

}  // namespace bv
