/*
 * Rewrites a JSON description in place, list by list, going down from the root. For each include
 * entry, expand reads the part, copiesGiven decides how many copies it yields and with which
 * values, parameterValues checks these and merges them with the defaults, and Substitution writes
 * them into the copy. The result is then expanded again, because a part may hold includes itself.
 * No state is kept between calls. Problems found here end in a SceneError, which can leave the
 * description half rewritten with entries already moved out, so a caller must not go on using it
 * after a throw.
 */
#include "runtime/part_includes.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "runtime/regular_file.h"
#include "runtime/scene_loader.h"

namespace bv {

namespace {

using Json = nlohmann::json;

// Bounds the whole descent, not just includes: a plain child list costs one level as well. The
// root is depth 0, so depth 16 is still accepted and 17 throws, which is also what ends a part
// that includes itself.
constexpr int kMaxDepth = 16;
/// The largest data file a "forEach" reads.
constexpr std::uintmax_t kMaxRowsFile = 1 << 20;

/// The keys of an include entry that are about the include itself, not laid over the part.
bool isIncludeKey(const std::string& key) { return key == "include" || key == "with" || key == "forEach"; }

// A part that cannot be opened is reported against the including source, a malformed one against
// its own path.
Json readPart(const std::filesystem::path& file, const std::string& source) {
    std::ifstream in(file);
    if (!in) throw SceneError(source + ": the part " + file.filename().string() + " cannot be read");
    try {
        return Json::parse(in, nullptr, true, /*ignore_comments=*/true);
    } catch (const Json::exception& e) {  // a syntax error, or a number beyond a double
        throw SceneError(file.string() + ": " + e.what());
    }
}

/// Fills in the "${name}" references of one part from its parameter values.
class Substitution {
public:
    Substitution(const Json& values, std::string where) : values_(values), where_(std::move(where)) {}

    // Works in place and recursively on values; object keys are left as they are. Values put in
    // are not scanned again, so a "${" inside a parameter's value stays literal.
    void apply(Json& j) const {
        if (j.is_string()) {
            j = text(j.get<std::string>());
        } else if (j.is_array()) {
            // The list is rebuilt because one entry may become several or none: with "wheel" set
            // to [], the entry "${wheel}" vanishes. Only one level is spliced, so a list inside
            // that list stays a list.
            Json out = Json::array();
            for (auto& item : j) {
                if (const Json* list = wholeReference(item); list && list->is_array()) {
                    for (const auto& entry : *list) out.push_back(entry);
                    continue;
                }
                apply(item);
                out.push_back(std::move(item));
            }
            j = std::move(out);
        } else if (j.is_object()) {
            for (auto& [key, value] : j.items()) apply(value);
        }
    }

private:
    /// The value that a text made only of "${name}" stands for; null when it is not one.
    const Json* wholeReference(const Json& j) const {
        if (!j.is_string()) return nullptr;
        const auto& s = j.get_ref<const std::string&>();
        // The shortest whole reference is "${a}", four characters. The first "}" must also be the
        // last character, so "${a}/${b}" is not taken for one reference with the name "a}/${b".
        if (s.size() < 4 || s.rfind("${", 0) != 0 || s.back() != '}' || s.find('}') != s.size() - 1) return nullptr;
        return &value(s.substr(2, s.size() - 3));
    }

    // The result points into values_, so it stays valid only as long as the values given to the
    // constructor.
    const Json& value(const std::string& name) const {
        auto it = values_.find(name);
        if (it == values_.end()) throw SceneError(where_ + ": \"${" + name + "}\" names no parameter of the part");
        return *it;
    }

    Json text(const std::string& s) const {
        // The temporary Json is gone after this test, but the pointer leads into values_, not into
        // the temporary.
        if (const Json* whole = wholeReference(Json(s))) return *whole;
        std::string out;
        std::size_t at = 0;
        while (true) {
            const auto open = s.find("${", at);
            if (open == std::string::npos) break;
            const auto close = s.find('}', open);
            if (close == std::string::npos) throw SceneError(where_ + ": \"" + s + "\" opens a \"${\" it never closes");
            const Json& v = value(s.substr(open + 2, close - open - 2));
            if (!v.is_string()) throw SceneError(where_ + ": \"" + s + "\" puts a value that is not a text inside a text");
            // For "${machine}/bg" with "machine4", open is 0 and close is 9, so the text so far is
            // "machine4", the search resumes at 10, and the tail "/bg" is added after the loop.
            out.append(s, at, open - at).append(v.get<std::string>());
            at = close + 1;
        }
        out.append(s, at);
        return out;
    }

    // Held by reference: the values must outlive this object.
    const Json& values_;
    std::string where_;
};

/// The part's parameter values: its defaults, then what the including entry gives.
Json parameterValues(Json& part, const Json& given, const std::string& where) {
    Json values = Json::object();
    if (part.contains("parameters")) {
        if (!part["parameters"].is_object()) throw SceneError(where + ": \"parameters\" is not an object");
        values = part["parameters"];
        // Taken out of the part, as "required" is below, so that neither is substituted into nor
        // ends up in the finished object.
        part.erase("parameters");
    }
    Json required = Json::array();
    if (part.contains("required")) {
        required = part["required"];
        part.erase("required");
        if (!required.is_array()) throw SceneError(where + ": \"required\" is not a list of names");
    }
    if (!given.is_null() && !given.is_object()) throw SceneError(where + ": \"with\" is not an object");
    const Json givenObject = given.is_object() ? given : Json::object();
    for (const auto& [key, value] : givenObject.items()) {
        // A name is declared by having a default or by being required; the defaults alone would
        // refuse every required name that has none.
        const bool declared = values.contains(key) || std::find(required.begin(), required.end(), key) != required.end();
        if (!declared) throw SceneError(where + ": the part takes no parameter \"" + key + "\"");
    }
    for (const auto& name : required) {
        if (!name.is_string()) throw SceneError(where + ": \"required\" is not a list of names");
        // Presence is what counts: an explicit null satisfies a required parameter, while a
        // default does not.
        if (!given.is_object() || !given.contains(name.get<std::string>()))
            throw SceneError(where + ": the parameter \"" + name.get<std::string>() + "\" is required");
    }
    // Defaults may be made of the given values ("${machine}/bg").
    if (given.is_object()) {
        // Defaults see the given values but not each other, and are filled in before being
        // overridden, so even a replaced default must name given parameters. Laying the given
        // values on afterwards keeps their own text out of this pass.
        const Substitution fromGiven(given, where);
        for (auto& [key, value] : values.items()) fromGiven.apply(value);
        for (const auto& [key, value] : given.items()) values[key] = value;
    }
    return values;
}

/// The rows a "forEach" entry names: {"file": "progression/unlocks.json", "list": "machines"}.
Json forEachRows(const Json& spec, const std::filesystem::path& partsDir, const std::string& where) {
    if (!spec.is_object()) throw SceneError(where + ": \"forEach\" is not an object");
    for (const auto& [key, value] : spec.items())
        if (key != "file" && key != "list") throw SceneError(where + ": \"forEach\" takes no \"" + key + "\"");
    if (!spec.contains("file") || !spec["file"].is_string() || !spec.contains("list") || !spec["list"].is_string())
        throw SceneError(where + ": \"forEach\" needs a \"file\" and a \"list\"");
    const std::filesystem::path relative(spec["file"].get<std::string>());
    // An absolute path must be refused because joining it to the folder below would replace the
    // folder altogether.
    const bool plain = !relative.empty() && relative.is_relative() && relative.extension() == ".json" &&
                       std::none_of(relative.begin(), relative.end(), [](const std::filesystem::path& step) {
                           return step == ".." || step == "." || step.empty();
                       });
    if (!plain) throw SceneError(where + ": \"forEach\": \"file\" names a .json file below the asset folder");
    // Relies on partsDir having no trailing slash: the parent of "assets/parts" is "assets", but
    // that of "assets/parts/" is "assets/parts".
    const std::filesystem::path file = partsDir.parent_path() / relative;
    std::string problem;
    const std::optional<std::string> text = readRegularFile(file, kMaxRowsFile, problem);
    if (!text) throw SceneError(where + ": \"forEach\": " + file.string() + " cannot be read: " + problem);
    Json doc;
    try {
        doc = Json::parse(*text, nullptr, true, /*ignore_comments=*/true);
    } catch (const Json::exception& e) {
        throw SceneError(file.string() + ": " + e.what());
    }
    const std::string listName = spec["list"].get<std::string>();
    if (!doc.is_object() || !doc.contains(listName) || !doc[listName].is_array())
        throw SceneError(where + ": \"forEach\": " + file.string() + " has no list \"" + listName + "\"");
    for (const auto& row : doc[listName])
        if (!row.is_object())
            throw SceneError(where + ": \"forEach\": the list \"" + listName + "\" of " + file.string() +
                             " holds something that is not an object");
    return doc[listName];
}

/// The "with" of each copy an include entry stands for: its own, or one per row of its "forEach".
std::vector<Json> copiesGiven(const Json& entry, const std::filesystem::path& partsDir, const std::string& where) {
    const Json given = entry.value("with", Json());
    // Without "forEach" there is exactly one copy, even when "with" is absent and the value is
    // null.
    if (!entry.contains("forEach")) return {given};
    if (!given.is_null() && !given.is_object()) throw SceneError(where + ": \"with\" is not an object");
    std::vector<Json> copies;
    // An empty list gives no copies, and the include entry then disappears from the scene.
    for (const auto& row : forEachRows(entry["forEach"], partsDir, where)) {
        Json values = given.is_object() ? given : Json::object();
        for (const auto& [key, value] : row.items()) {
            if (values.contains(key))
                throw SceneError(where + ": \"" + key + "\" is given both by \"with\" and by a row of \"forEach\"");
            values[key] = value;
        }
        copies.push_back(std::move(values));
    }
    return copies;
}

void expand(Json& desc, const std::filesystem::path& partsDir, const std::string& source, int depth) {
    if (depth > kMaxDepth) throw SceneError(source + ": parts include each other too deeply");
    for (const char* listKey : {"objects", "children"}) {
        // On something that is not an object, find returns end, so plain numbers or texts in a
        // list pass through unchanged.
        auto it = desc.find(listKey);
        if (it == desc.end() || !it->is_array()) continue;
        Json out = Json::array();
        for (auto& child : *it) {
            if (!child.is_object() || !child.contains("include")) {
                expand(child, partsDir, source, depth + 1);
                out.push_back(std::move(child));
                continue;
            }
            // An include that is not a text becomes an empty name and is refused by the same
            // check.
            const auto name = child["include"].is_string() ? child["include"].get<std::string>() : "";
            if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos)
                throw SceneError(source + ": an include names a part by its plain name");
            const std::string where = source + ": part \"" + name + "\"";
            const Json read = readPart(partsDir / (name + ".json"), source);
            for (const Json& given : copiesGiven(child, partsDir, where)) {
                // Each copy starts from the part as read, since parameterValues erases keys from
                // it and the substitution overwrites its texts.
                Json part = read;
                const Json values = parameterValues(part, given, where);
                // Must come before the nested expansion: it also fills the "with" values of
                // includes inside this part, which is how a parameter is handed down to an inner
                // part.
                Substitution(values, where).apply(part);
                if (part.contains("objects")) {  // a group: its objects take the entry's place
                    for (const auto& [key, value] : child.items())
                        if (!isIncludeKey(key)) throw SceneError(where + ": a group of objects takes no \"" + key + "\"");
                    // Expanding first flattens groups within the group, so what is moved out below
                    // are finished objects.
                    expand(part, partsDir, source, depth + 1);
                    for (auto& object : part["objects"]) out.push_back(std::move(object));
                    continue;
                }
                // Each key replaces the part's value whole: an entry's "children" takes the place
                // of the part's list and is not merged with it. The values are copied, as further
                // copies may need them, and laid on before expanding so that includes among them
                // are resolved too.
                for (auto& [key, value] : child.items())
                    if (!isIncludeKey(key)) part[key] = value;
                expand(part, partsDir, source, depth + 1);
                out.push_back(std::move(part));
            }
        }
        *it = std::move(out);
    }
}

}  // namespace

void expandIncludes(Json& desc, const std::filesystem::path& partsDir, const std::string& source) {
    expand(desc, partsDir, source, 0);
}

}  // namespace bv
