/*
 * Turns a machine's JSON text into a checked MachineData. The text is parsed, laid over the
 * description it extends, read section by section by MachineReader and then given its outcome
 * table. The order of reading matters: symbols come before whatever names them, the draw before
 * whatever holds stops, the strips before the loop fill, and the factor tables before the rows. A
 * problem met while reading throws with the source and the place, so the caller gets a complete
 * description or none.
 */
#include "machine_data/machine_loader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <set>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "machine_data/machine_json.h"
#include "machine_data/paytable_evaluator.h"
#include "machine_data/reel_rules.h"
#include "runtime/asset_folder.h"

namespace bv {

namespace {

using Json = MachineJson;

// How many bases may be stacked beneath one description.
constexpr int kMaxExtends = 8;
constexpr double kLoopBottom = -300;
constexpr double kSymbolPitch = 200;

std::string inQuotes(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    out.append(text);
    out.push_back('"');
    return out;
}

/// Walks the JSON of one machine, checking as it goes; every complaint names the source and
/// the place ("draw.count", "reels[2][6]", "row 12 "two W and S2"").
class MachineReader {
public:
    explicit MachineReader(std::string source) : source_(std::move(source)) {}

    MachineData read(const Json& root) {
        MachineData d;
        d.source = source_;
        // Lets the helpers that check stops, symbols, factor names and columns see the parts read
        // so far. It points at a local of this call, so those helpers may be used only while
        // read() runs.
        data_ = &d;
        requireObject(root, "the file");
        // A misspelt key is an error instead of a setting silently ignored. "extends" and
        // "rowChanges" are not in the list because withBase has already taken them out.
        onlyKeys(root, "the file",
                 {"name", "symbols", "reels", "loopFill", "ids", "loopTop", "draw", "forced", "jackpot", "fastSpin",
                  "afterReel3", "tail", "nudge", "rules", "wheelSymbolId", "highlight", "factors", "rows"});
        d.name = text(member(root, "name", "the file"), "name");
        if (!isMachineName(d.name)) fail("name", "\"" + d.name + "\" is not a machine name");
        readSymbols(member(root, "symbols", "the file"), d);
        readDraw(member(root, "draw", "the file"), d);
        // Has to be known before readStrips, which decides by it whether a mapped stop takes over
        // its target's picture number.
        d.ids = choice<IdSource>(root, "ids", {{"mapped", IdSource::Mapped}, {"stop", IdSource::Stop}},
                                 IdSource::Mapped);
        readStrips(member(root, "reels", "the file"), d);
        d.loopTop = static_cast<float>(number(member(root, "loopTop", "the file"), "loopTop"));
        // An absent key is passed on as null, which readLoopFill answers by repeating the strip.
        readLoopFill(root.contains("loopFill") ? root["loopFill"] : Json(), d);
        // A null counts as absent, so a machine can extend one that has a forced outcome and drop
        // it. "nudge", "rules" and "factors" make no such exception; an extending machine clears
        // those with an empty list or object.
        if (root.contains("forced") && !root["forced"].is_null()) readForced(root["forced"], d);
        readStopSets(member(root, "jackpot", "the file"), "jackpot", d.jackpot);
        readStopSets(member(root, "fastSpin", "the file"), "fastSpin", d.fastSpin);
        d.afterReel3 = choice<AfterReel3>(
            root, "afterReel3",
            {{"paytable", AfterReel3::Paytable}, {"routine", AfterReel3::Routine}, {"nudge", AfterReel3::Nudge}},
            AfterReel3::Paytable);
        d.tail = choice<WinTail>(root, "tail", {{"flagship", WinTail::Flagship}, {"common", WinTail::Common}},
                                 WinTail::Common);
        if (root.contains("nudge")) readNudge(root["nudge"], d);
        if (root.contains("rules")) readRules(root["rules"], d);
        d.wheelSymbolId = wholeNumber(member(root, "wheelSymbolId", "the file"), "wheelSymbolId");
        readHighlight(member(root, "highlight", "the file"), d);
        if (root.contains("factors")) readFactors(root["factors"], d);
        readRows(member(root, "rows", "the file"), d);
        return d;
    }

private:
    // Being [[noreturn]], it can end functions that must return a value, such as choice and
    // markOf.
    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw MachineDataError(source_ + ": " + where + ": " + what);
    }

    void requireObject(const Json& j, const std::string& where) const {
        if (!j.is_object()) fail(where, "expected an object");
    }
    void requireArray(const Json& j, const std::string& where) const {
        if (!j.is_array()) fail(where, "expected a list");
    }
    const Json& member(const Json& obj, const char* key, const std::string& where) const {
        // The check has to come first: indexing a const JSON object with a key it lacks is
        // undefined behaviour in this library.
        if (!obj.contains(key)) fail(where, std::string("\"") + key + "\" is missing");
        return obj[key];
    }
    // Looks at one level only; each nested object gets its own call where it is read.
    void onlyKeys(const Json& obj, const std::string& where, std::initializer_list<std::string_view> keys) const {
        for (const auto& item : obj.items()) {
            if (std::find(keys.begin(), keys.end(), item.key()) == keys.end()) {
                fail(where, "unknown key \"" + item.key() + "\"");
            }
        }
    }
    std::string text(const Json& j, const std::string& where) const {
        if (!j.is_string()) fail(where, "expected a text");
        return j.get<std::string>();
    }
    double number(const Json& j, const std::string& where) const {
        if (!j.is_number()) fail(where, "expected a number");
        return j.get<double>();
    }
    // Accepts -1,000,000 to 1,000,000,000, which fits an int. A number written 5.0 is refused,
    // because the parser holds it as a floating-point value.
    int wholeNumber(const Json& j, const std::string& where) const {
        if (!j.is_number_integer()) fail(where, "expected a whole number");
        // Above the largest signed value a number is unsigned; read as signed it would wrap.
        if (j.is_number_unsigned() && j.get<std::uint64_t>() > 1000000000) fail(where, "out of range");
        const auto value = j.get<long long>();
        if (value < -1000000 || value > 1000000000) fail(where, "out of range");
        return static_cast<int>(value);
    }
    template <typename E>
    E choice(const Json& obj, const char* key, std::initializer_list<std::pair<std::string_view, E>> options,
             E fallback) const {
        // An absent key gives the fallback, but a present one must match an option exactly. The
        // names passed over are collected on the way, so that the message can list them all when
        // none matches.
        if (!obj.contains(key)) return fallback;
        const std::string value = text(obj[key], key);
        std::string names;
        for (const auto& [name, e] : options) {
            if (value == name) return e;
            names += (names.empty() ? "" : ", ") + inQuotes(name);
        }
        fail(key, inQuotes(value) + " is not one of " + names);
    }

    // A stop index the reels can rest on (a multiple of 0.5 within the draw).
    double stop(const Json& j, const std::string& where) const {
        const double s = number(j, where);
        if (!bv::isStopOnStrip(*data_, s)) {
            std::ostringstream os;
            os << s << " is not a stop from " << data_->draw.lowestStop() << " to " << data_->draw.highestStop()
               << " in steps of 0.5";
            fail(where, os.str());
        }
        return s;
    }
    // The result is the code's position in the symbol list. "blank" is found too, as number 0,
    // though the file does not declare it.
    SymbolId symbol(const Json& j, const std::string& where) const {
        const std::string code = text(j, where);
        const auto it = std::find(data_->symbols.begin(), data_->symbols.end(), code);
        if (it == data_->symbols.end()) fail(where, "unknown symbol " + inQuotes(code));
        return static_cast<SymbolId>(it - data_->symbols.begin());
    }
    // Sets one bit per symbol number: symbols 1 and 3 give 2 + 8 = 10. Naming a symbol twice
    // changes nothing, and an empty list gives 0.
    SymbolMask symbolSet(const Json& j, const std::string& where) const {
        requireArray(j, where);
        SymbolMask mask = 0;
        for (std::size_t i = 0; i < j.size(); ++i) {
            mask |= SymbolMask{1} << symbol(j[i], where + "[" + std::to_string(i) + "]");
        }
        return mask;
    }
    // Keeps the list's order and any repeats, which make no difference to StopSet::contains. An
    // empty list is accepted and matches no stop.
    StopSet stopSet(const Json& j, const std::string& where) const {
        requireArray(j, where);
        StopSet set;
        for (std::size_t i = 0; i < j.size(); ++i) {
            set.halfSteps.push_back(halfStepsOf(stop(j[i], where + "[" + std::to_string(i) + "]")));
        }
        return set;
    }

    void readSymbols(const Json& j, MachineData& d) const {
        requireObject(j, "symbols");
        // Number 0 is taken here, so the file's codes count from 1 in their order: "W" followed by
        // "S2" become 1 and 2. Reordering the codes in a file renumbers them.
        d.symbols = {"blank"};
        for (const auto& item : j.items()) {
            const std::string& code = item.key();
            const std::string where = "symbols." + code;
            // The cast matters: std::isalnum is undefined for negative values, which a plain char
            // can have for bytes outside ASCII.
            const bool wordLike = !code.empty() && std::all_of(code.begin(), code.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
            });
            if (!wordLike) fail(where, "a symbol code is made of letters, digits and '_'");
            // Row conditions mix symbol codes with words of their own, so a code spelt like one of
            // those words would be ambiguous there.
            if (Predicate::isReservedWord(code)) fail(where, inQuotes(code) + " is a word of the row conditions");
            text(item.value(), where);  // what the symbol is, for the reader
            d.symbols.push_back(code);
        }
        // The count includes "blank". FactorTable::value has kMaxSymbols entries indexed by symbol
        // number, so a longer list would let readFactors write past its end.
        if (d.symbols.size() > kMaxSymbols) fail("symbols", "more than 31 symbols");
    }

    void readDraw(const Json& j, MachineData& d) const {
        requireObject(j, "draw");
        onlyKeys(j, "draw", {"first", "count", "replace"});
        // First 0 with count 20 draws 0 to 19, which are the stops 0 to 9.5. Both numbers must be
        // stored before "replace" is read, since stop() measures its entries against them.
        d.draw.first = wholeNumber(member(j, "first", "draw"), "draw.first");
        d.draw.count = wholeNumber(member(j, "count", "draw"), "draw.count");
        if (d.draw.count < 1 || d.draw.count > 60) fail("draw.count", "expected 1 to 60 draw values");
        if (d.draw.first < -1) fail("draw.first", "a draw may start at -1 (stop -0.5) at the lowest");
        if (j.contains("replace")) {
            requireArray(j["replace"], "draw.replace");
            for (std::size_t i = 0; i < j["replace"].size(); ++i) {
                const std::string where = "draw.replace[" + std::to_string(i) + "]";
                const Json& rep = j["replace"][i];
                requireObject(rep, where);
                onlyKeys(rep, where, {"from", "to"});
                d.draw.replace.push_back({stop(member(rep, "from", where), where + ".from"),
                                          stop(member(rep, "to", where), where + ".to")});
            }
        }
    }

    void readStrips(const Json& j, MachineData& d) const {
        requireArray(j, "reels");
        if (j.size() != 3) fail("reels", "expected the strips of 3 reels");
        // The strip lists whole stops only. A highest stop of 9.5 floors to 9, so each reel needs
        // 10 entries, for stops 0 to 9.
        const auto wholeStops = static_cast<std::size_t>(std::floor(d.draw.highestStop())) + 1;
        for (std::size_t r = 0; r < 3; ++r) {
            const std::string where = "reels[" + std::to_string(r) + "]";
            requireArray(j[r], where);
            if (j[r].size() != wholeStops) {
                fail(where, "expected " + std::to_string(wholeStops) + " stops (0 to " +
                                std::to_string(wholeStops - 1) + "), found " + std::to_string(j[r].size()));
            }
            std::vector<StripStop>& strip = d.strips[r];
            strip.resize(wholeStops);
            // Per stop, the stop it reads as, or -1 for one that stands for itself. Filled in the
            // first pass and resolved in the second, so an entry may refer to a stop further down
            // the list.
            std::vector<int> readsAs(wholeStops, -1);
            // Plain symbols first, so that a mapped stop can take its target's symbol and id.
            for (std::size_t k = 0; k < wholeStops; ++k) {
                const std::string at = where + "[" + std::to_string(k) + "]";
                const Json& e = j[r][k];
                StripStop& s = strip[k];
                s.mapped = static_cast<double>(k);
                // An entry is a bare symbol code, an object with "symbol", or an object with "as"
                // and the number of another stop. Only the object forms can carry an "id".
                if (e.is_string()) {
                    s.symbol = symbol(e, at);
                } else {
                    requireObject(e, at);
                    onlyKeys(e, at, {"symbol", "as", "id"});
                    // The two answers are equal when both keys are given and also when neither is,
                    // so one test refuses both cases.
                    if (e.contains("symbol") == e.contains("as")) fail(at, "give either \"symbol\" or \"as\"");
                    if (e.contains("symbol")) s.symbol = symbol(e["symbol"], at + ".symbol");
                    if (e.contains("as")) {
                        readsAs[k] = wholeNumber(e["as"], at + ".as");
                        if (readsAs[k] < 0 || static_cast<std::size_t>(readsAs[k]) >= wholeStops) {
                            fail(at + ".as", "no stop " + std::to_string(readsAs[k]) + " on this reel");
                        }
                    }
                }
                s.id = static_cast<int>(k);
            }
            for (std::size_t k = 0; k < wholeStops; ++k) {
                if (readsAs[k] < 0) continue;
                const auto target = static_cast<std::size_t>(readsAs[k]);
                const std::string at = where + "[" + std::to_string(k) + "].as";
                // Mapping goes one level deep. Were 6 to read as 4 and 4 as 2, the result for 6
                // would depend on which was resolved first. A stop that reads as itself is refused
                // here too.
                if (readsAs[target] >= 0) fail(at, "stop " + std::to_string(target) + " is itself mapped");
                strip[k].symbol = strip[target].symbol;
                strip[k].mapped = static_cast<double>(target);
                // When stop 6 reads as 4, it shows picture 4 under "mapped" and keeps picture 6
                // under "stop".
                if (d.ids == IdSource::Mapped) strip[k].id = strip[target].id;
            }
            // Because this runs after the copying, an explicit id on a target stop is not handed
            // on to the stops that read as it; they need an id of their own.
            for (std::size_t k = 0; k < wholeStops; ++k) {  // explicit picture numbers win
                const Json& e = j[r][k];
                if (e.is_object() && e.contains("id")) {
                    strip[k].id = wholeNumber(e["id"], where + "[" + std::to_string(k) + "].id");
                }
            }
        }
    }

    void readForced(const Json& j, MachineData& d) const {
        requireObject(j, "forced");
        onlyKeys(j, "forced", {"below", "bands"});
        ForcedOutcome forced;
        forced.below = wholeNumber(member(j, "below", "forced"), "forced.below");
        const Json& bands = member(j, "bands", "forced");
        requireArray(bands, "forced.bands");
        if (bands.empty()) fail("forced.bands", "expected at least the final band");
        for (std::size_t i = 0; i < bands.size(); ++i) {
            const std::string where = "forced.bands[" + std::to_string(i) + "]";
            const Json& b = bands[i];
            requireObject(b, where);
            onlyKeys(b, where, {"below", "stops"});
            Band band;
            // The final band has no bound and takes whatever the earlier ones leave. With bounds
            // 10 and 25, a value of 9 falls in the first band, 10 in the second and 25 in the
            // final one.
            const bool last = i + 1 == bands.size();
            if (b.contains("below")) {
                if (last) fail(where, "the final band gives the stops when no bound is exceeded: drop \"below\"");
                band.below = wholeNumber(b["below"], where + ".below");
                // The previous bound can be dereferenced without a test, since a band without one
                // is accepted only at the end of the list.
                if (!forced.bands.empty() && *band.below <= *forced.bands.back().below) {
                    fail(where + ".below", "bounds must be strictly increasing");
                }
            } else if (!last) {
                fail(where, "only the final band may leave out \"below\"");
            }
            const Json& stops = member(b, "stops", where);
            requireArray(stops, where + ".stops");
            if (stops.size() != 3) fail(where + ".stops", "expected a stop for each of 3 reels");
            for (std::size_t r = 0; r < 3; ++r) {
                const std::string at = where + ".stops[" + std::to_string(r) + "]";
                if (stops[r].is_string()) {
                    // "draw" stores nothing: the reel's entry in band.stops stays empty.
                    if (stops[r].get<std::string>() != "draw") fail(at, "expected a stop or \"draw\"");
                } else {
                    band.stops[r] = stop(stops[r], at);
                }
            }
            forced.bands.push_back(band);
        }
        d.forced = forced;
    }

    template <std::size_t N>
    void readStopSets(const Json& j, const std::string& key, std::array<StopSet, N>& out) const {
        // N comes from the field being filled, so "jackpot" must have three lists and "fastSpin"
        // two. A reel without such stops still needs its empty list.
        requireArray(j, key);
        if (j.size() != N) fail(key, "expected " + std::to_string(N) + " lists of stops, one per reel");
        for (std::size_t r = 0; r < N; ++r) out[r] = stopSet(j[r], key + "[" + std::to_string(r) + "]");
    }

    void readNudge(const Json& j, MachineData& d) const {
        requireArray(j, "nudge");
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string where = "nudge[" + std::to_string(i) + "]";
            requireObject(j[i], where);
            onlyKeys(j[i], where, {"from", "to"});
            const NudgeStep step{stop(member(j[i], "from", where), where + ".from"),
                                 stop(member(j[i], "to", where), where + ".to")};
            // Each stop may be the start of one step only, otherwise its landing place would
            // depend on the order of the list. The comparison is in half steps, as in StopSet.
            for (const NudgeStep& other : d.nudge) {
                if (halfStepsOf(other.from) == halfStepsOf(step.from)) fail(where, "this stop is nudged twice");
            }
            d.nudge.push_back(step);
        }
        // Needs all the steps, since a later one may start where an earlier one lands: 6 to 6.5
        // followed by 6.5 to 7 is refused. A step onto its own start fails as well, because it is
        // compared with itself.
        for (const NudgeStep& step : d.nudge) {  // one pass; a nudged stop stays where it lands
            for (const NudgeStep& other : d.nudge) {
                if (halfStepsOf(other.from) == halfStepsOf(step.to)) {
                    fail("nudge", "a stop is nudged onto a stop that is nudged again");
                }
            }
        }
    }

    void readRules(const Json& j, MachineData& d) const {
        requireArray(j, "rules");
        std::vector<std::string> names;
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string where = "rules[" + std::to_string(i) + "]";
            // Each name is first tried alone, so that an unknown one can be reported with its
            // position in the list. The full set is built once all have passed.
            names.push_back(text(j[i], where));
            try {
                (void)MachineRules::named({names.back()});
            } catch (const UnknownRuleError&) {
                fail(where, "the named rule " + inQuotes(names.back()) + " is not implemented");
            }
        }
        d.rules = MachineRules::named(names);
    }

    // The loop runs from loopTop down to -300 and starts again: a whole number of stops, at
    // least the strip, whose pictures repeat with that period.
    void readLoopFill(const Json& j, MachineData& d) const {
        // A loopTop of 1700 gives (1700 + 300) / 200 = 10 stops. 1750 would give 10.25 and is
        // refused, as the pictures would not line up where the loop starts again.
        const double period = (d.loopTop - kLoopBottom) / kSymbolPitch;
        // readStrips has made the three strips equally long, so the first one's length serves for
        // all.
        const std::size_t stops = d.strips[0].size();
        if (period != std::floor(period) || period < static_cast<double>(stops)) {
            fail("loopTop", "the loop from loopTop down to -300 must be a whole number of stops, at least the " +
                                std::to_string(stops) + " of the strip");
        }
        // What the loop shows beyond the strip: a period of 12 with a strip of 10 leaves 2 symbols
        // to fill, and equal lengths leave none.
        const auto fill = static_cast<std::size_t>(period) - stops;
        if (j.is_null()) {  // the strip again from its start
            // The remainder lets the fill be longer than the strip. With 10 stops and 15 to fill,
            // it takes stops 0 to 9 and then 0 to 4.
            for (std::size_t r = 0; r < 3; ++r)
                for (std::size_t k = 0; k < fill; ++k) d.loopFill[r].push_back(d.strips[r][k % stops].symbol);
            return;
        }
        requireArray(j, "loopFill");
        if (j.size() != 3) fail("loopFill", "expected a list of symbols for each of 3 reels");
        for (std::size_t r = 0; r < 3; ++r) {
            const std::string where = "loopFill[" + std::to_string(r) + "]";
            requireArray(j[r], where);
            // An explicit fill must have exactly the missing length, so changing loopTop or the
            // draw means changing these lists too. When nothing is missing, three empty lists are
            // expected.
            if (j[r].size() != fill) {
                fail(where, "the loop shows " + std::to_string(fill) + " symbols after the strip, found " +
                                std::to_string(j[r].size()));
            }
            for (std::size_t k = 0; k < fill; ++k)
                d.loopFill[r].push_back(symbol(j[r][k], where + "[" + std::to_string(k) + "]"));
        }
    }

    void readFactors(const Json& j, MachineData& d) const {
        requireObject(j, "factors");
        for (const auto& item : j.items()) {
            const std::string where = "factors." + item.key();
            requireObject(item.value(), where);
            onlyKeys(item.value(), where, {"values", "reels"});
            FactorTable table;
            table.name = item.key();
            const Json& values = member(item.value(), "values", where);
            requireObject(values, where + ".values");
            for (const auto& v : values.items()) {
                const std::string at = where + ".values." + v.key();
                // The key is wrapped as a JSON text so that symbol() can look it up and report an
                // unknown code like any other.
                const SymbolId s = symbol(Json(v.key()), at);
                // Zero is refused because the table uses it for symbols that are not members.
                // Negative and fractional numbers fail the first test, before anything is
                // converted.
                if (!v.value().is_number_unsigned() || v.value().get<unsigned long long>() < 1 ||
                    v.value().get<unsigned long long>() > 1000000) {
                    fail(at, "expected a whole factor from 1 to 1,000,000");
                }
                table.value[s] = static_cast<std::int64_t>(v.value().get<unsigned long long>());
            }
            table.eachReel = choice<bool>(item.value(), "reels", {{"first", false}, {"each", true}}, false);
            d.factors.push_back(std::move(table));
        }
    }

    // A row's "pays", "wheel" or "mark" may be given per machine: {"machine1": 270, "machine6": 120}.
    const Json& column(const Json& value, const std::string& where) const {
        // An object with "by" or "times" is a product of factors and is passed on whole; any other
        // object is taken as one value per machine name. A product may also stand inside a
        // machine's column.
        const bool product = value.is_object() && (value.contains("by") || value.contains("times"));
        if (!value.is_object() || product) return value;
        // This is the name after merging, so a row inherited from a base picks the column of the
        // machine that extends it.
        if (!value.contains(data_->name)) fail(where, "no column for " + data_->name);
        return value[data_->name];
    }

    void readPays(const Json& value, PaytableRow& row, const std::string& where) const {
        if (value.is_object()) {  // {"times": 2, "by": ["m", "p"]}: times the product of those factors
            onlyKeys(value, where, {"times", "by"});
            const Json& by = member(value, "by", where);
            requireArray(by, where + ".by");
            if (by.empty()) fail(where + ".by", "name at least one factor table");
            for (std::size_t i = 0; i < by.size(); ++i) {
                const std::string name = text(by[i], where + ".by[" + std::to_string(i) + "]");
                const auto it = std::find_if(data_->factors.begin(), data_->factors.end(),
                                             [&](const FactorTable& t) { return t.name == name; });
                if (it == data_->factors.end()) fail(where + ".by[" + std::to_string(i) + "]", "no factor table " + inQuotes(name));
                // Rows keep positions in data_->factors, not names, so the order of the tables
                // must not change once rows have been read.
                row.factors.push_back(static_cast<int>(it - data_->factors.begin()));
            }
            // Without "times" the row pays the bare product. With "times" 2 and factors of 3 and 5
            // it pays 2 * 3 * 5 = 30.
            row.pays = 1;
            if (!value.contains("times")) return;
            if (!value["times"].is_number_unsigned() || value["times"].get<unsigned long long>() > 1000000)
                fail(where + ".times", "expected a whole number from 0 to 1,000,000");
            row.pays = static_cast<std::int64_t>(value["times"].get<unsigned long long>());
            return;
        }
        if (!value.is_number_unsigned()) fail(where, "expected a whole number of bets, 0 or more");
        const auto pays = value.get<unsigned long long>();
        // Keeps a plain payout within PackedOutcome::pays, an unsigned 32-bit field that ends at
        // 4,294,967,295.
        if (pays > 4000000000ULL) fail(where, "too large");
        row.pays = static_cast<std::int64_t>(pays);
    }

    void readHighlight(const Json& j, MachineData& d) const {
        if (j.is_string()) {
            if (j.get<std::string>() != "all") fail("highlight", "expected \"all\" or an object");
            d.highlight.alwaysAll = true;
            return;
        }
        requireObject(j, "highlight");
        onlyKeys(j, "highlight", {"partialWhenAny", "lit"});
        // Both keys are required in the object form.
        d.highlight.partialWhenAny = symbolSet(member(j, "partialWhenAny", "highlight"), "highlight.partialWhenAny");
        const Json& lit = member(j, "lit", "highlight");
        requireArray(lit, "highlight.lit");
        if (lit.size() != 3) fail("highlight.lit", "expected one entry per reel");
        for (std::size_t r = 0; r < 3; ++r) {
            const std::string where = "highlight.lit[" + std::to_string(r) + "]";
            requireObject(lit[r], where);
            onlyKeys(lit[r], where, {"symbols", "stops"});
            // Either key may be left out. Its set then stays empty and lights nothing on this
            // reel, so an empty object means the reel stays dark in a partial highlight.
            if (lit[r].contains("symbols")) d.highlight.litSymbols[r] = symbolSet(lit[r]["symbols"], where + ".symbols");
            if (lit[r].contains("stops")) d.highlight.litStops[r] = stopSet(lit[r]["stops"], where + ".stops");
        }
    }

    void readRows(const Json& j, MachineData& d) const {
        requireArray(j, "rows");
        if (j.empty()) fail("rows", "a paytable needs at least one row");
        // PackedOutcome holds a row's index and its number in 16 bits, which end at 65,535. Row
        // numbers cannot outgrow the row count, as they rise by at most one per row.
        if (j.size() > 60000) fail("rows", "too many rows");
        std::set<std::string> names;
        for (std::size_t i = 0; i < j.size(); ++i) {
            const Json& r = j[i];
            std::string where = "row " + std::to_string(i + 1);
            requireObject(r, where);
            PaytableRow row;
            row.name = text(member(r, "name", where), where + " name");
            where += " " + inQuotes(row.name);
            onlyKeys(r, where, {"row", "name", "when", "pays", "wheel", "mark"});
            if (row.name.empty()) fail(where, "a row needs a name");
            if (!names.insert(row.name).second) fail(where, "another row has this name");
            // Numbers start at 1 and then repeat or go up by one: 1, 2, 2, 3 is accepted and 1, 3
            // is not. Before the first row `previous` is 0, and the extra test on it keeps a first
            // row from being numbered 0.
            const int previous = d.rows.empty() ? 0 : d.rows.back().number;
            // A row without a number always starts a new one, so a variant has to repeat its
            // number explicitly.
            row.number = r.contains("row") ? wholeNumber(r["row"], where + ": row") : previous + 1;
            if (row.number != previous + 1 && !(row.number == previous && previous > 0)) {
                fail(where, "row number " + std::to_string(row.number) + " should be " + std::to_string(previous + 1) +
                                (previous > 0 ? " (or " + std::to_string(previous) + " for a variant)" : ""));
            }
            const std::string when = text(member(r, "when", where), where + ": when");
            // The condition is parsed here, so a bad one stops the load. Its error is rethrown as
            // a MachineDataError that adds the row and the column within the condition.
            try {
                row.when = Predicate::parse(when, d.symbols);
            } catch (const PredicateError& e) {
                fail(where, "when: column " + std::to_string(e.column()) + ": " + e.what() + " in " + inQuotes(when));
            }
            // A row without "pays" keeps 0. This has to be read before "wheel", whose check looks
            // at the result.
            if (r.contains("pays")) readPays(column(r["pays"], where + ": pays"), row, where + ": pays");
            if (r.contains("wheel")) {
                const Json& wheel = column(r["wheel"], where + ": wheel");
                if (!wheel.is_boolean()) fail(where + ": wheel", "expected true or false");
                row.wheel = wheel.get<bool>();
                // The factors are tested as well as the amount, because a product with "times" 0
                // leaves `pays` at 0.
                if (row.wheel && (row.pays != 0 || !row.factors.empty())) fail(where, "a wheel row pays 0");
            }
            row.mark = markOf(r, where);
            d.rows.push_back(std::move(row));
        }
    }

    // "none" means the same as leaving the key out. It is needed when marks are given per machine,
    // since a machine without a column is an error.
    Mark markOf(const Json& r, const std::string& where) const {
        if (!r.contains("mark")) return Mark::None;
        const std::string mark = text(column(r["mark"], where + ": mark"), where + ": mark");
        if (mark == "big") return Mark::Big;
        if (mark == "coinOnly") return Mark::CoinOnly;
        if (mark == "overlayOnly") return Mark::OverlayOnly;
        if (mark == "none") return Mark::None;
        fail(where + ": mark", inQuotes(mark) + " is not one of \"big\", \"coinOnly\", \"overlayOnly\", \"none\"");
    }

    std::string source_;
    const MachineData* data_ = nullptr;
};

}  // namespace

namespace {

Json readJsonFile(const std::filesystem::path& file) { return parseMachineJson(readMachineFileText(file), file.string()); }

/// Lays the keys of `over` on the object `target`: a key it has takes the new value in its
/// place, a new one goes at the end. One pass over each, however many keys either has.
void layOver(Json& target, const Json& over, std::initializer_list<std::string_view> skipped = {}) {
    // Works on the vector of pairs beneath the ordered object, whose own lookup walks the keys one
    // by one. `target` must be an object, since get_ptr gives null for other types.
    auto& members = static_cast<Json::object_t::Container&>(*target.get_ptr<Json::object_t*>());
    std::unordered_map<std::string_view, std::size_t> at;
    for (std::size_t i = 0; i < members.size(); ++i) at.emplace(members[i].first, i);
    // New keys wait here until the loop ends. Appending at once could move the members and leave
    // the string views in `at` dangling.
    std::vector<std::pair<std::string, const Json*>> added;
    for (const auto& item : over.items()) {
        if (std::find(skipped.begin(), skipped.end(), item.key()) != skipped.end()) continue;
        if (const auto it = at.find(item.key()); it != at.end()) members[it->second].second = item.value();
        else added.emplace_back(item.key(), &item.value());
    }
    for (auto& [key, value] : added) members.emplace_back(std::move(key), *value);
}

/// Lays the description over the one it extends: its keys replace the base's, and
/// "rowChanges" lays keys over the base's rows, found by name.
Json withBase(Json root, const std::filesystem::path& folder, const std::string& source, int depth) {
    // A description that extends nothing is returned as it is. So is one that is not an object,
    // which MachineReader then refuses.
    if (!root.is_object() || !root.contains("extends")) {
        if (root.is_object() && root.contains("rowChanges"))
            throw MachineDataError(source + ": rowChanges: only a machine that extends another changes rows");
        return root;
    }
    // The first description has depth 0, so a chain of eight bases is accepted and a ninth is not.
    // This also ends a circle of machines that extend each other.
    if (depth >= kMaxExtends) throw MachineDataError(source + ": extends: machines extend each other too deeply");
    const Json& extends = root["extends"];
    // A machine name holds no dots or slashes, so the base is looked for directly in `folder`.
    if (!extends.is_string() || !isMachineName(extends.get<std::string>()))
        throw MachineDataError(source + ": extends: expected the name of a machine");
    if (folder.empty()) throw MachineDataError(source + ": extends: a description not read from a file extends nothing");
    const std::filesystem::path baseFile = folder / (extends.get<std::string>() + ".json");
    // The base is completed from its own base first, so where several levels give the same key,
    // the one nearest to the machine being loaded wins.
    Json merged = withBase(readJsonFile(baseFile), folder, baseFile.string(), depth + 1);
    if (!merged.is_object()) throw MachineDataError(baseFile.string() + ": the file: expected an object");
    // Top-level values are replaced whole, not merged. A description with "rows" of its own
    // discards the base's list, and its row changes then apply to the new one.
    layOver(merged, root, {"extends", "rowChanges"});
    if (!root.contains("rowChanges")) return merged;
    const Json& changes = root["rowChanges"];
    if (!changes.is_array()) throw MachineDataError(source + ": rowChanges: expected a list");
    // If there are no rows, this adds a null under the key; no name is found then, and the first
    // change is refused.
    Json& rows = merged["rows"];
    // The first row of each name, found by name at once rather than by a walk per change.
    std::unordered_map<std::string, Json*> rowNamed;
    // The pointers stay valid through the loop below, which alters keys inside rows but adds and
    // removes no row. Entries without a usable name are passed over here and left for readRows to
    // report.
    if (rows.is_array())
        for (Json& r : rows)
            if (r.is_object())
                if (const auto name = r.find("name"); name != r.end() && name->is_string())
                    rowNamed.emplace(name->get<std::string>(), &r);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const std::string where = source + ": rowChanges[" + std::to_string(i) + "]";
        const Json& change = changes[i];
        if (!change.is_object() || !change.contains("name") || !change["name"].is_string())
            throw MachineDataError(where + ": expected {\"name\": the row's name, and the keys to change}");
        const auto row = rowNamed.find(change["name"].get<std::string>());
        if (row == rowNamed.end())
            throw MachineDataError(where + ": " + extends.get<std::string>() + " has no row named " +
                                   inQuotes(change["name"].get<std::string>()));
        // Changes apply in list order, so the later of two changes to one row wins. The name is
        // laid over too, but it is the one the row was found by, so a change cannot rename a row.
        layOver(*row->second, change);
    }
    return merged;
}

}  // namespace

MachineData parseMachineData(std::string_view jsonText, const std::string& source,
                             const std::filesystem::path& folder) {
    const Json root = withBase(parseMachineJson(jsonText, source), folder, source, 0);
    MachineData data = MachineReader(source).read(root);
    // Comes last because it evaluates the finished rows. Altering them afterwards would leave the
    // table out of step.
    buildOutcomeTable(data);
    return data;
}

MachineData loadMachineFile(const std::filesystem::path& file) {
    MachineData data = parseMachineData(readMachineFileText(file), file.string(), file.parent_path());
    // Also catches a description that extends another without giving its own name, as it would
    // carry the base's.
    if (data.name != file.stem().string()) {
        throw MachineDataError(file.string() + ": name: \"" + data.name + "\" differs from the file's name");
    }
    return data;
}

std::filesystem::path defaultAssetDir() { return assetFolder(); }

// Accepts "machine10" but neither "10machine" nor "Machine1". loadMachine and withBase build file
// paths from names, so admitting dots or slashes here would let a name reach other folders.
bool isMachineName(std::string_view name) {
    if (name.empty() || name.size() > 32 || name.front() < 'a' || name.front() > 'z') return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

MachineData loadMachine(std::string_view name, const std::filesystem::path& assetDir) {
    // The shape is checked before the name becomes part of a path. A malformed name and a missing
    // file both give UnknownMachineError, while unusable content in an existing file gives
    // MachineDataError.
    if (!isMachineName(name)) throw UnknownMachineError("unknown machine \"" + std::string(name) + "\"");
    const std::filesystem::path file = assetDir / "machines" / (std::string(name) + ".json");
    std::error_code ec;
    // With the error code passed in, a failed look at the file system does not throw; it counts as
    // an unknown machine.
    if (!std::filesystem::is_regular_file(file, ec)) {
        throw UnknownMachineError("unknown machine \"" + std::string(name) + "\" (no " + file.string() + ")");
    }
    return loadMachineFile(file);
}

}  // namespace bv
