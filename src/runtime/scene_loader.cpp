/*
 * Turns JSON scenes and templates into live objects of a World in two stages. A Compiler first
 * checks the JSON and turns it into ObjectPlans that point into that same JSON, so
 * CheckedDescription keeps the two together. A Builder then creates the objects from the plans and
 * queues their components and button calls; finish() configures, binds and enables them once the
 * whole tree exists. While a component is configured, it reads its values through SceneFields,
 * backed by a Source that resolves names and reports errors. Scenes and templates registered from
 * files keep their checked description after the first build, so later builds skip reading and
 * checking.
 */
#include "runtime/scene_loader.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <set>
#include <nlohmann/json.hpp>
#include <sstream>

#include "runtime/game_object.h"
#include "runtime/part_includes.h"
#include "runtime/scene_fields.h"
#include "runtime/world.h"

namespace bv {

using Json = nlohmann::json;

// --- field access ------------------------------------------------------------------------

/// Where a component's fields come from: its JSON object, and the object tree in which
/// names resolve (an instantiated template first, then the whole world).
class SceneFields::Source {
public:
    /// `trackReads`: keep the keys asked for, so that `refuseUnread` can name the others.
    Source(const Json& fields, World& world, GameObject* scope, const std::string& where, bool trackReads = true)
        : fields_(fields), world_(world), scope_(scope), where_(where), trackReads_(trackReads) {}

    // Null means the key is absent; a key written as JSON null comes back as a pointer to a null
    // value, which each reader treats in its own way. The key is recorded even when it is absent,
    // so a mere has() also counts as reading it.
    [[nodiscard]] const Json* get(std::string_view key) const {
        if (trackReads_) read_.emplace(key);
        auto it = fields_.find(key);
        return it == fields_.end() ? nullptr : &*it;
    }
    /// A field written in the description that the component never asked for: a misspelt
    /// or stale key, which would otherwise leave its value out without a word.
    void refuseUnread(const std::string& type) const {
        // Only meaningful after the component has been configured, since read_ fills up as the
        // component asks. Keys starting with "_" are comments and pass.
        for (const auto& [key, value] : fields_.items())
            if (!read_.contains(key) && !key.starts_with("_"))
                fail(key, "no field of that name is read by a " + type + " component");
    }
    [[noreturn]] void fail(std::string_view key, const std::string& what) const {
        throw SceneError(where_ + ": field \"" + std::string(key) + "\": " + what);
    }
    // Null when nothing matches; the callers in SceneFields turn that into an error naming the
    // key.
    [[nodiscard]] GameObject* resolve(const std::string& name) const;

private:
    // fields_ and where_ are references into the component's plan, so a Source must not outlive
    // the description it was made from.
    const Json& fields_;
    World& world_;
    // Null for a scene, where names are sought in the whole world at once; the root of the new
    // copy for a template.
    GameObject* scope_;
    const std::string& where_;
    bool trackReads_;
    // Mutable because reading a field is const for the component, yet leaves a mark here.
    mutable std::set<std::string, std::less<>> read_;
};

namespace {

// The object itself counts before anything below it, so a template can refer to its own root by
// name.
GameObject* firstNamed(GameObject& o, std::string_view name) {
    if (o.name() == name) return &o;
    return o.findDescendant(name);
}

// Resolves a plain name or a path. For "panel/row/label" the head "panel" is sought in the scope,
// then in each world root in turn, and from there child("row") and child("label") are followed.
// Only the first "panel" found is tried: if it has no "row", the result is null even when another
// "panel" has one.
GameObject* resolveIn(World& world, GameObject* scope, const std::string& path) {
    std::string_view rest = path;
    const auto slash = rest.find('/');
    const std::string_view head = rest.substr(0, slash);
    GameObject* o = nullptr;
    if (scope) o = firstNamed(*scope, head);
    if (!o)
        for (auto& r : world.roots())
            if ((o = firstNamed(*r, head))) break;
    // Ends both the failed search and the plain name; without a slash, substr(0, npos) above made
    // the head the whole path.
    if (!o || slash == std::string_view::npos) return o;
    rest.remove_prefix(slash + 1);
    while (o && !rest.empty()) {
        const auto next = rest.find('/');
        o = o->child(rest.substr(0, next));
        // The last part has been looked up. Going on would compute npos + 1, which wraps to 0 and
        // removes nothing, so the same part would be sought again below itself.
        if (next == std::string_view::npos) break;
        rest.remove_prefix(next + 1);
    }
    return o;
}

}  // namespace

GameObject* SceneFields::Source::resolve(const std::string& name) const { return resolveIn(world_, scope_, name); }

bool SceneFields::has(std::string_view key) const { return source_->get(key) != nullptr; }

// An absent key and an explicit null both give an empty reference, so a description can state that
// an optional object is left out. A name that is written must resolve.
ObjectRef SceneFields::object(std::string_view key) const {
    const Json* v = source_->get(key);
    if (!v || v->is_null()) return {};
    if (!v->is_string()) source_->fail(key, "expected an object name");
    GameObject* o = source_->resolve(v->get<std::string>());
    if (!o) source_->fail(key, "no object named \"" + v->get<std::string>() + "\"");
    return ObjectRef(o);
}

// An absent key gives an empty list, but null is refused here, unlike in object(). One entry that
// does not resolve fails the whole list, so the result matches the written list in length and
// order.
std::vector<ObjectRef> SceneFields::objects(std::string_view key) const {
    std::vector<ObjectRef> out;
    const Json* v = source_->get(key);
    if (!v) return out;
    if (!v->is_array()) source_->fail(key, "expected a list of object names");
    for (const auto& item : *v) {
        if (!item.is_string()) source_->fail(key, "expected a list of object names");
        GameObject* o = source_->resolve(item.get<std::string>());
        if (!o) source_->fail(key, "no object named \"" + item.get<std::string>() + "\"");
        out.emplace_back(o);
    }
    return out;
}

// Called by the component<T>() template in the header, which cannot use Source itself because that
// type is only complete in this file.
void SceneFields::missingComponent(std::string_view key) const {
    source_->fail(key, "the object carries no component of the expected type");
}

// The fallback stands in for an absent key only; a null or a value of another kind is an error.
// The readers of integers, flags and texts below follow the same rule.
double SceneFields::number(std::string_view key, double fallback) const {
    const Json* v = source_->get(key);
    if (!v) return fallback;
    if (!v->is_number()) source_->fail(key, "expected a number");
    return v->get<double>();
}

int SceneFields::integer(std::string_view key, int fallback) const {
    const Json* v = source_->get(key);
    if (!v) return fallback;
    // Goes by how the number is written: 3 passes, while 3.0 is parsed as a floating-point value
    // and is refused.
    if (!v->is_number_integer()) source_->fail(key, "expected a whole number");
    return v->get<int>();
}

bool SceneFields::flag(std::string_view key, bool fallback) const {
    const Json* v = source_->get(key);
    if (!v) return fallback;
    if (!v->is_boolean()) source_->fail(key, "expected true or false");
    return v->get<bool>();
}

std::string SceneFields::text(std::string_view key, std::string_view fallback) const {
    const Json* v = source_->get(key);
    if (!v) return std::string(fallback);
    if (!v->is_string()) source_->fail(key, "expected a text");
    return v->get<std::string>();
}

// An absent key and an empty list look the same to the caller; a component that must tell them
// apart can ask has().
std::vector<double> SceneFields::numbers(std::string_view key) const {
    std::vector<double> out;
    const Json* v = source_->get(key);
    if (!v) return out;
    if (!v->is_array()) source_->fail(key, "expected a list of numbers");
    for (const auto& item : *v) {
        if (!item.is_number()) source_->fail(key, "expected a list of numbers");
        out.push_back(item.get<double>());
    }
    return out;
}

std::vector<std::string> SceneFields::texts(std::string_view key) const {
    std::vector<std::string> out;
    const Json* v = source_->get(key);
    if (!v) return out;
    if (!v->is_array()) source_->fail(key, "expected a list of texts");
    for (const auto& item : *v) {
        if (!item.is_string()) source_->fail(key, "expected a list of texts");
        out.push_back(item.get<std::string>());
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> SceneFields::textPairs(std::string_view key) const {
    std::vector<std::pair<std::string, std::string>> out;
    const Json* v = source_->get(key);
    // Null counts as absent here, as it does in object(), while the list readers refuse it.
    if (!v || v->is_null()) return out;
    if (!v->is_object()) source_->fail(key, "expected an object of texts");
    for (const auto& [name, value] : v->items()) {
        if (!value.is_string()) source_->fail(key, "expected an object of texts");
        out.emplace_back(name, value.get<std::string>());
    }
    return out;
}

// --- building ----------------------------------------------------------------------------

namespace {

/// One button call as written: {"target": NAME, "call": OP, "arg": TEXT}. The target and its
/// operation are looked up in each built copy, since names resolve in that copy first.
struct CallPlan {
    // `where` is the object's path and the event, such as "menu/close.onClick"; Builder::fail puts
    // the source name in front of it.
    std::string target, op, arg, where;
};

/// A component as written: its type and its "fields" object (inside the kept description).
struct ComponentPlan {
    std::string type;
    // Points into the factory registry, which therefore has to outlive every plan made with it.
    const ComponentFactories::Factory* make;
    // Points into CheckedDescription::json, or at the shared empty object when the component has
    // no "fields". Changing or freeing that JSON would leave it dangling.
    const Json* fields;
    std::string where;  ///< the file and the place, for errors
    /// The first build has refused fields that this type does not read; later copies of
    /// the same description read the same keys, so they skip the bookkeeping.
    mutable bool fieldsChecked = false;
};

/// A button as written. Kept outside ObjectPlan: a nested class with member initialisers is
/// not default-constructible for std::optional::emplace until the enclosing class is complete,
/// and clang refuses it.
struct ButtonPlan {
    bool interactable = true, clicks = false;
    std::vector<CallPlan> onPress, onRelease, onClick, onCancel;
};

/// An object description read and checked once: every key known, every value of the right
/// kind, so building a copy of it only creates objects and configures components.
struct ObjectPlan {
    std::string name;
    // The names from the root down, joined by "/", such as "menu/close". Used for error messages
    // only; lookups go by the built objects.
    std::string path;
    bool active = true;
    Transform transform;
    bool clip = false, onTop = false, modal = false;
    // The optional parts from here on are empty when their key is not written, and the Builder
    // then adds nothing for them.
    std::optional<Vec2> anchor;
    std::optional<Image> image;
    std::optional<Text> text;
    std::optional<ButtonPlan> button;
    std::optional<AudioSource> audio;
    std::optional<BodyDef> body;
    std::vector<ComponentPlan> components;
    std::vector<ObjectPlan> children;
};

/// Reads and checks a description into plans; every fault of the description is found here.
class Compiler {
public:
    Compiler(const ComponentFactories& factories, std::string source) : factories_(factories), source_(std::move(source)) {}

    // Compiles one description and, by calling itself, everything below it. The caller reads the
    // name and the active flag, because it needs the name to form the path.
    ObjectPlan object(const Json& desc, std::string name, std::string path, bool active);

private:
    [[noreturn]] void fail(const std::string& path, const std::string& what) const {
        throw SceneError(source_ + ": " + path + ": " + what);
    }
    Color color(const Json& v, const std::string& path) const;
    /// Refuses a key of `desc` outside `known` (keys starting with "_" are comments).
    void checkKeys(const Json& desc, std::initializer_list<std::string_view> known, const std::string& path,
                   const char* what) const {
        // Only objects have keys, so any other value returns here without an error.
        if (!desc.is_object()) return;
        for (const auto& [key, value] : desc.items()) {
            if (key.starts_with("_")) continue;
            if (std::find(known.begin(), known.end(), key) == known.end())
                fail(path, "unknown " + std::string(what) + " key \"" + key + "\"");
        }
    }
    void calls(const Json& desc, ButtonPlan& b, const std::string& path) const;
    BodyDef bodyDef(const Json& v, Vec2 objectSize, const std::string& path) const;

    const ComponentFactories& factories_;
    std::string source_;
};

// Accepts three or four channels and fills a missing alpha with 1. For "#ff8000" the pairs at 1, 3
// and 5 are 255, 128 and 0, giving 1, about 0.502 and 0. A list or text of another length falls
// through to the error at the end.
Color Compiler::color(const Json& v, const std::string& path) const {
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        Color c{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
        return c;
    }
    if (v.is_string()) {
        const auto s = v.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            auto channel = [&](std::size_t i) { return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f; };
            return {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
        }
    }
    fail(path, "a colour is [r, g, b, a] in 0..1 or \"#rrggbb[aa]\"");
}

/// A "body" description:
///   {"type": "static" | "dynamic", "shape": "box" | "circle",
///    "radius": R (circle), "size": [w, h] (box; the object's size when absent), "angle": degrees,
///    "sensor": bool, "density": d, "friction": f, "restitution": r, "gravityScale": g}
/// Lengths are layout units. Unknown keys and values out of range are refused.
BodyDef Compiler::bodyDef(const Json& v, Vec2 objectSize, const std::string& path) const {
    if (!v.is_object()) fail(path, "body is an object");
    checkKeys(v, {"type", "shape", "radius", "size", "angle", "sensor", "density", "friction", "restitution", "gravityScale"},
              path, "body");
    // Reads an optional number with a lower bound and no upper one. The fallback is returned
    // unchecked, which is why a circle's missing radius is caught separately further down.
    auto number = [&](const char* key, float fallback, float min) {
        auto it = v.find(key);
        if (it == v.end()) return fallback;
        if (!it->is_number() || it->get<float>() < min)
            fail(path, std::string("body: ") + key + " must be a number of at least " + std::to_string(static_cast<int>(min)));
        return it->get<float>();
    };
    BodyDef d;
    // value() with a literal as its default returns a std::string, so the comparisons below
    // compare characters and not addresses.
    const auto type = v.value("type", "static");
    if (type == "static") d.type = BodyDef::Type::Static;
    else if (type == "dynamic") d.type = BodyDef::Type::Dynamic;
    else fail(path, "body: type is static or dynamic");
    const auto shape = v.value("shape", "box");
    if (shape == "box") d.shape = BodyDef::Shape::Box;
    else if (shape == "circle") d.shape = BodyDef::Shape::Circle;
    else fail(path, "body: shape is box or circle");
    // Set first so that a written "size" can replace it: a 200 by 50 object whose body gives no
    // size gets a 200 by 50 box.
    d.size = objectSize;
    if (auto it = v.find("size"); it != v.end()) {
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
            fail(path, "body: size is [w, h]");
        d.size = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }
    d.radius = number("radius", 0, 0);
    // The bound is below zero so that clockwise angles are allowed; gravityScale likewise accepts
    // negative values, down to -100.
    d.angle = number("angle", 0, -360);
    d.density = number("density", 1, 0);
    d.friction = number("friction", 0.2f, 0);
    d.restitution = number("restitution", 0, 0);
    d.gravityScale = number("gravityScale", 1, -100);
    d.sensor = v.value("sensor", false);
    // Checked once all values are in, because the rule depends on the shape: a box may leave its
    // radius at 0, and a circle is not held to the size rule below.
    if (d.shape == BodyDef::Shape::Circle && d.radius <= 0) fail(path, "body: a circle needs a radius above 0");
    if (d.shape == BodyDef::Shape::Box && (d.size.x <= 0 || d.size.y <= 0))
        fail(path, "body: a box needs a size above 0");
    return d;
}

// Copies the four call lists as text. Neither target nor operation is looked up here, since the
// objects do not exist until a Builder makes them.
void Compiler::calls(const Json& desc, ButtonPlan& b, const std::string& path) const {
    for (auto [key, list] : {std::pair{"onPress", &b.onPress}, std::pair{"onRelease", &b.onRelease},
                             std::pair{"onClick", &b.onClick}, std::pair{"onCancel", &b.onCancel}}) {
        auto it = desc.find(key);
        if (it == desc.end()) continue;
        if (!it->is_array()) fail(path, std::string(key) + " must be a list of calls");
        for (const auto& call : *it) {
            const std::string where = path + "." + key;
            checkKeys(call, {"target", "call", "arg"}, where, "call");
            list->push_back({call.value("target", ""), call.value("call", ""), call.value("arg", ""), where});
        }
    }
}

ObjectPlan Compiler::object(const Json& desc, std::string name, std::string path, bool active) {
    if (!desc.is_object()) fail(path, "an object description must be a JSON object");
    // Has to come before the move into plan.path below, which takes the contents of `path` away.
    checkKeys(desc,
              {"name", "active", "pos", "size", "scale", "rotation", "clip", "onTop", "modal", "anchor", "image", "text",
               "button", "audio", "body", "components", "children"},
              path, "object");
    ObjectPlan plan;
    plan.name = std::move(name);
    plan.path = std::move(path);
    plan.active = active;
    // Errors from here on use this reference, as the parameter `path` has been moved from.
    const std::string& where = plan.path;
    auto& t = plan.transform;
    if (auto it = desc.find("pos"); it != desc.end()) {
        // Two values leave z at 0; values after the third are ignored.
        if (!it->is_array() || it->size() < 2) fail(where, "pos is [x, y] or [x, y, z]");
        t.localPosition = {(*it)[0].get<float>(), (*it)[1].get<float>(), it->size() > 2 ? (*it)[2].get<float>() : 0.0f};
    }
    if (auto it = desc.find("size"); it != desc.end()) {
        if (!it->is_array() || it->size() != 2) fail(where, "size is [w, h]");
        t.size = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }
    if (auto it = desc.find("scale"); it != desc.end()) {
        // One number scales all three axes, while a list sets x and y and leaves z at 1: 2 gives
        // (2, 2, 2) and [2, 3] gives (2, 3, 1).
        if (it->is_number()) {
            const float s = it->get<float>();
            t.localScale = {s, s, s};
        } else if (it->is_array() && it->size() >= 2) {
            t.localScale = {(*it)[0].get<float>(), (*it)[1].get<float>(), 1};
        } else {
            fail(where, "scale is a number or [sx, sy]");
        }
    }
    t.rotation = desc.value("rotation", 0.0f);
    plan.clip = desc.value("clip", false);
    plan.onTop = desc.value("onTop", false);
    plan.modal = desc.value("modal", false);
    if (auto it = desc.find("anchor"); it != desc.end()) {
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
            fail(where, "anchor is [x, y], each from 0 (left, bottom) to 1 (right, top)");
        plan.anchor = Vec2{(*it)[0].get<float>(), (*it)[1].get<float>()};
    }

    if (auto it = desc.find("image"); it != desc.end()) {
        checkKeys(*it, {"sprite", "color", "fill", "visible", "fillMethod"}, where, "image");
        // Starts from a default Image, so a colour that is not written keeps the type's own
        // default. The text part below works the same way.
        Image& img = plan.image.emplace();
        img.sprite = it->value("sprite", "");
        if (auto c = it->find("color"); c != it->end()) img.color = color(*c, where);
        img.fillAmount = it->value("fill", 1.0f);
        img.visible = it->value("visible", true);
        const auto method = it->value("fillMethod", "none");
        if (method == "none") img.fill = FillMethod::None;
        else if (method == "horizontal") img.fill = FillMethod::Horizontal;
        else if (method == "vertical") img.fill = FillMethod::Vertical;
        else if (method == "radial") img.fill = FillMethod::Radial;
        else fail(where, "fillMethod is none, horizontal, vertical or radial");
    }
    if (auto it = desc.find("text"); it != desc.end()) {
        checkKeys(*it, {"text", "size", "bold", "color", "align"}, where, "text");
        Text& tx = plan.text.emplace();
        tx.text = it->value("text", "");
        tx.fontSize = it->value("size", 48.0f);
        tx.bold = it->value("bold", false);
        if (auto c = it->find("color"); c != it->end()) tx.color = color(*c, where);
        const auto align = it->value("align", "center");
        if (align == "left") tx.align = TextAlign::Left;
        else if (align == "center") tx.align = TextAlign::Center;
        else if (align == "right") tx.align = TextAlign::Right;
        else fail(where, "align is left, center or right");
    }
    if (auto it = desc.find("button"); it != desc.end()) {
        checkKeys(*it, {"interactable", "clicks", "onPress", "onRelease", "onClick", "onCancel"}, where, "button");
        auto& b = plan.button.emplace();
        b.interactable = it->value("interactable", true);
        b.clicks = it->value("clicks", false);
        calls(*it, b, where);
    }
    if (auto it = desc.find("audio"); it != desc.end()) {
        checkKeys(*it, {"clip", "loop", "volume"}, where, "audio");
        AudioSource& a = plan.audio.emplace();
        a.clip = it->value("clip", "");
        a.loop = it->value("loop", false);
        a.volume = it->value("volume", 1.0f);
    }
    // Must follow the reading of "size" above, which a box body without a size of its own takes
    // over.
    if (auto it = desc.find("body"); it != desc.end()) plan.body = bodyDef(*it, t.size, where);
    if (auto it = desc.find("components"); it != desc.end()) {
        for (const auto& cd : *it) {
            const auto type = cd.value("type", "");
            // Looked up once per description; each copy built later calls the factory through this
            // pointer.
            const auto* make = factories_.factory(type);
            if (!make) fail(where, "unknown component type \"" + type + "\"");
            // Static because plans keep its address long after this call returns.
            static const Json kNoFields = Json::object();
            auto f = cd.find("fields");
            checkKeys(cd, {"type", "fields"}, where + " (" + type + ")", "component");
            // The address taken is that of the value inside `desc`, not of a copy, so the caller
            // must already have put the JSON in its final place.
            plan.components.push_back({type, make, f == cd.end() ? &kNoFields : &*f, source_ + ": " + where + " (" + type + ")"});
        }
    }
    if (auto it = desc.find("children"); it != desc.end()) {
        for (const auto& cd : *it) {
            std::string childName = cd.value("name", "");
            // Built before childName is moved into the call below. It uses plan.path because the
            // parameter was emptied above.
            std::string childPath = plan.path + "/" + childName;
            plan.children.push_back(object(cd, std::move(childName), std::move(childPath), cd.value("active", true)));
        }
    }
    return plan;
}

// A component that has been attached but not yet configured; the plan must stay in place until
// finish() has run.
struct PendingComponent {
    Component* component;
    const ComponentPlan* plan;
};

struct PendingBinding {
    // Points at one of the handler lists of the Button already added, which finish() fills.
    std::vector<ButtonHandler>* list;
    const CallPlan* call;
};

/// Builds one checked description (a scene or a template instance) in two passes: objects
/// first, then component fields and button bindings, which may name any object.
class Builder {
public:
    // Call object() for each root, then finish() once. `source` is held by reference and must
    // outlive the Builder.
    Builder(World& world, const std::string& source) : world_(world), source_(source) {}

    void object(const ObjectPlan& plan, GameObject& o);
    void finish(GameObject* scope);

private:
    [[noreturn]] void fail(const std::string& path, const std::string& what) const {
        throw SceneError(source_ + ": " + path + ": " + what);
    }

    World& world_;
    const std::string& source_;
    // Filled parent first, then children in the order written; finish() configures and enables in
    // that same order.
    std::vector<PendingComponent> components_;
    std::vector<PendingBinding> bindings_;
};

// Copies the plan's values into the object and leaves the plan unchanged for the next copy.
// Whatever may refer to another object is only queued, because that object may come later in the
// description.
void Builder::object(const ObjectPlan& plan, GameObject& o) {
    o.transform() = plan.transform;
    o.clipChildren = plan.clip;
    o.onTop = plan.onTop;
    o.modal = plan.modal;
    if (plan.anchor) o.anchor = plan.anchor;
    if (plan.image) o.addImage() = *plan.image;
    if (plan.text) o.addText() = *plan.text;
    if (plan.button) {
        Button& b = o.addButton();
        b.interactable = plan.button->interactable;
        b.clicks = plan.button->clicks;
        for (auto [calls, list] : {std::pair{&plan.button->onPress, &b.onPress}, std::pair{&plan.button->onRelease, &b.onRelease},
                                   std::pair{&plan.button->onClick, &b.onClick}, std::pair{&plan.button->onCancel, &b.onCancel}})
            for (const auto& call : *calls) bindings_.push_back({list, &call});
    }
    if (plan.audio) o.addAudio() = *plan.audio;
    if (plan.body) world_.physics().add(o, *plan.body);
    for (const auto& cp : plan.components) {
        Component& added = o.attach((*cp.make)(), false);
        components_.push_back({&added, &cp});
    }
    for (const auto& cp : plan.children) {
        GameObject& child = o.addChild(cp.name);
        // A child hidden in the description is hidden before anything below it is enabled.
        child.setActiveSilently(cp.active);
        object(cp, child);
    }
}

// Three passes whose order matters: every component is configured, then buttons are bound to
// operations, then components are enabled. A component that is enabled can thus rely on the others
// in this build having their fields. `scope` is where names are sought first, or null for the
// world alone.
void Builder::finish(GameObject* scope) {
    for (auto& p : components_) {
        // The flag lives in the shared plan and is set only once the check has passed, so a build
        // that fails leaves it unset and the next one checks again.
        const bool check = !p.plan->fieldsChecked;
        // Lives for this one step of the loop, and the SceneFields passed on points to it, so a
        // component must copy what it needs during configure().
        SceneFields::Source src(*p.plan->fields, world_, scope, p.plan->where, check);
        p.component->configure(SceneFields(src, p.component->gameObject()));
        if (check) {
            src.refuseUnread(p.plan->type);
            p.plan->fieldsChecked = true;
        }
    }
    for (auto& b : bindings_) {
        const CallPlan& call = *b.call;
        GameObject* target = resolveIn(world_, scope, call.target);
        if (!target) fail(call.where, "no object named \"" + call.target + "\"");
        // The handler keeps a handle and not the pointer, as the target may be destroyed before
        // the button is used; resolve() then gives null and nothing happens.
        const ObjectHandle th = target->handle();
        World* w = &world_;
        // These two work on any object, with or without components, and are tested before
        // component operations, so a button cannot reach a component operation named "show" or
        // "hide". Their "arg" is not used.
        if (call.op == "show" || call.op == "hide") {
            const bool show = call.op == "show";
            b.list->push_back([w, th, show] {
                if (auto* t = w->resolve(th)) t->setActive(show);
            });
            continue;
        }
        std::size_t index = 0;
        bool found = false;
        // The first component that offers the operation gets the call, in the order of the
        // target's component list.
        for (; index < target->components().size(); ++index)
            if (target->components()[index]->operation(call.op)) {
                found = true;
                break;
            }
        if (!found) fail(call.where, "\"" + call.target + "\" has no operation \"" + call.op + "\"");
        // Takes copies of the operation and the argument, because a scene built from text frees
        // its plans as soon as the build ends, while the handlers stay with the button.
        b.list->push_back([w, th, index, op = call.op, arg = call.arg] {
            auto* t = w->resolve(th);
            // Covers a target that is gone, and keeps the index within the list as it stands when
            // the handler runs.
            if (!t || index >= t->components().size()) return;
            if (auto fn = t->components()[index]->operation(op)) fn(arg);
        });
    }
    // Enable in scene order, now that every component knows its fields.
    for (auto& p : components_)
        if (p.component->gameObject().activeInHierarchy()) world_.componentEnabled(*p.component);
}

Json parseFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw SceneError(file.string() + ": cannot be read");
    try {
        // Syntax errors arrive as exceptions, which are rethrown below as SceneError with the
        // file's name, so callers need not know the JSON library.
        return Json::parse(in, nullptr, true, /*ignore_comments=*/true);
    } catch (const Json::exception& e) {  // a syntax error, or a number beyond a double
        throw SceneError(file.string() + ": " + e.what());
    }
}

Json loadDescription(const std::filesystem::path& file) {
    Json desc = parseFile(file);
    // Parts are found beside the file's own folder: for assets/scenes/lobby.json that is
    // assets/parts. Expanding comes before checking, so included content meets the same rules as
    // the rest.
    expandIncludes(desc, file.parent_path().parent_path() / "parts", file.filename().string());
    return desc;
}

/// A scene or template file read, expanded and checked once; its plans point into `json`.
struct CheckedDescription {
    // Must not change once the roots are compiled. A copy of this struct would have plans that
    // still point into the original's JSON, so it is passed around by shared_ptr.
    Json json;
    std::vector<ObjectPlan> roots;
};

std::shared_ptr<const CheckedDescription> checkScene(Json scene, const ComponentFactories& factories,
                                                     const std::string& source) {
    auto out = std::make_shared<CheckedDescription>();
    // Moved to its final place before compiling, since the plans take addresses inside it.
    out->json = std::move(scene);
    const Json& s = out->json;
    auto objects = s.find("objects");
    if (objects == s.end() || !objects->is_array()) throw SceneError(source + ": a scene needs an \"objects\" list");
    for (const auto& [key, value] : s.items())
        if (key != "objects" && !key.starts_with("_")) throw SceneError(source + ": unknown scene key \"" + key + "\"");
    Compiler c(factories, source);
    for (const auto& desc : *objects) {
        std::string name = desc.value("name", "");
        // A root's path is its bare name; the copy is made here because both strings are moved
        // into the call below.
        std::string path = name;
        out->roots.push_back(c.object(desc, std::move(name), std::move(path), desc.value("active", true)));
    }
    return out;
}

// The whole document is one object description, so exactly one root comes out, which buildTemplate
// relies on when it takes the front.
std::shared_ptr<const CheckedDescription> checkTemplate(Json desc, const ComponentFactories& factories,
                                                        const std::string& source) {
    auto out = std::make_shared<CheckedDescription>();
    out->json = std::move(desc);
    const Json& d = out->json;
    std::string name = d.value("name", "");
    std::string path = name;
    out->roots.push_back(Compiler(factories, source).object(d, std::move(name), std::move(path), d.value("active", true)));
    return out;
}

void buildScene(World& world, const CheckedDescription& scene, const std::string& source) {
    Builder b(world, source);
    for (const auto& plan : scene.roots) {
        GameObject& root = world.createRoot(plan.name);
        root.setActiveSilently(plan.active);
        b.object(plan, root);
    }
    // Runs after all roots exist, so an object may refer to one under a later root. Without a
    // scope, the first match in root order wins.
    b.finish(nullptr);
}

GameObject& buildTemplate(World& world, const CheckedDescription& desc, GameObject& parent, const std::string& source) {
    const ObjectPlan& plan = desc.roots.front();
    Builder b(world, source);
    GameObject& root = parent.addChild(plan.name);
    root.setActiveSilently(plan.active);
    b.object(plan, root);
    // With the new root as scope, each copy finds its own objects before those of the same name
    // elsewhere, so several copies can live side by side.
    b.finish(&root);
    return root;
}

}  // namespace

// For a description already in memory. Nothing is kept: it is parsed, checked and built on each
// call, and the plans are freed at the end.
void buildSceneFromText(World& world, const ComponentFactories& components, const std::string& json,
                        const std::string& sourceName) {
    Json scene;
    try {
        scene = Json::parse(json, nullptr, true, true);
    } catch (const Json::exception& e) {  // a syntax error, or a number beyond a double
        throw SceneError(sourceName + ": " + e.what());
    }
    buildScene(world, *checkScene(std::move(scene), components, sourceName), sourceName);
}

// Only lists the files; each one is read at its first build, so that is when its faults show up.
// The registered functions keep the address of `components`, which must outlive them.
void registerSceneFiles(World& world, const ComponentFactories& components, const std::filesystem::path& assetDir) {
    namespace fs = std::filesystem;
    auto each = [](const fs::path& dir, auto fn) {
        // A missing folder simply registers nothing. Subfolders are not searched.
        if (!fs::is_directory(dir)) return;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".json") fn(entry.path());
    };
    const ComponentFactories* reg = &components;
    each(assetDir / "scenes", [&](const fs::path& file) {
        // The outer pointer lets all copies of the function below share one cache, which starts
        // empty.
        auto cache = std::make_shared<std::shared_ptr<const CheckedDescription>>();
        // Registered under the name without its extension: lobby.json becomes "lobby", while
        // errors quote "lobby.json".
        world.registerScene(file.stem().string(), [reg, file, cache, source = file.filename().string()](World& w) {
            // Assigned only when reading and checking succeed, so a failed attempt is repeated on
            // the next call. After a success, later edits to the file have no effect on this
            // registration.
            if (!*cache) *cache = checkScene(loadDescription(file), *reg, source);
            buildScene(w, **cache, source);
        });
    });
    each(assetDir / "templates", [&](const fs::path& file) {
        auto cache = std::make_shared<std::shared_ptr<const CheckedDescription>>();
        world.registerTemplate(file.stem().string(),
                               [reg, file, cache, source = file.filename().string()](World& w, GameObject& parent) -> GameObject& {
                                   // Same caching as for scenes; it matters more here, as a
                                   // template can be instantiated many times from its one checked
                                   // description.
                                   if (!*cache) *cache = checkTemplate(loadDescription(file), *reg, source);
                                   return buildTemplate(w, **cache, parent, source);
                               });
    });
}

}  // namespace bv
