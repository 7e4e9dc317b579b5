#include "runtime/scene_loader.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <set>
#include <nlohmann/json.hpp>
#include <sstream>

#include "runtime/game_object.h"
#include "runtime/part_includes.h"
#include "runtime/scene_fields.h"
#include "runtime/world.h"

namespace bv {

using Json = nlohmann::json;

// --- component factories ---------------------------------------------------------------

std::unique_ptr<Component> ComponentRegistry::make(const std::string& typeName) const {
    auto it = factories_.find(typeName);
    return it == factories_.end() ? nullptr : it->second();
}

// --- field access ------------------------------------------------------------------------

/// Where a component's fields come from: its JSON object, and the object tree in which
/// names resolve (an instantiated template first, then the whole world).
class SceneFields::Source {
public:
    Source(const Json& fields, World& world, GameObject* scope, std::string where)
        : fields_(fields), world_(world), scope_(scope), where_(std::move(where)) {}

    [[nodiscard]] const Json* get(std::string_view key) const {
        read_.emplace(key);
        auto it = fields_.find(key);
        return it == fields_.end() ? nullptr : &*it;
    }
    /// A field written in the description that the component never asked for: a misspelt
    /// or stale key, which would otherwise leave its value out without a word.
    void refuseUnread(const std::string& type) const {
        for (const auto& [key, value] : fields_.items())
            if (!read_.contains(key) && !key.starts_with("_"))
                fail(key, "no field of that name is read by a " + type + " component");
    }
    [[noreturn]] void fail(std::string_view key, const std::string& what) const {
        throw SceneError(where_ + ": field \"" + std::string(key) + "\": " + what);
    }
    [[nodiscard]] GameObject* resolve(const std::string& name) const;

private:
    const Json& fields_;
    World& world_;
    GameObject* scope_;
    std::string where_;
    mutable std::set<std::string, std::less<>> read_;
};

namespace {

GameObject* firstNamed(GameObject& o, std::string_view name) {
    if (o.name() == name) return &o;
    return o.findDescendant(name);
}

GameObject* resolveIn(World& world, GameObject* scope, const std::string& path) {
    std::string_view rest = path;
    const auto slash = rest.find('/');
    const std::string_view head = rest.substr(0, slash);
    GameObject* o = nullptr;
    if (scope) o = firstNamed(*scope, head);
    if (!o)
        for (auto& r : world.roots())
            if ((o = firstNamed(*r, head))) break;
    if (!o || slash == std::string_view::npos) return o;
    rest.remove_prefix(slash + 1);
    while (o && !rest.empty()) {
        const auto next = rest.find('/');
        o = o->child(rest.substr(0, next));
        if (next == std::string_view::npos) break;
        rest.remove_prefix(next + 1);
    }
    return o;
}

}  // namespace

GameObject* SceneFields::Source::resolve(const std::string& name) const { return resolveIn(world_, scope_, name); }

bool SceneFields::has(std::string_view key) const { return source_->get(key) != nullptr; }

ObjectRef SceneFields::object(std::string_view key) const {
    const Json* v = source_->get(key);
    if (!v || v->is_null()) return {};
    if (!v->is_string()) source_->fail(key, "expected an object name");
    GameObject* o = source_->resolve(v->get<std::string>());
    if (!o) source_->fail(key, "no object named \"" + v->get<std::string>() + "\"");
    return ObjectRef(o);
}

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

void SceneFields::missingComponent(std::string_view key) const {
    source_->fail(key, "the object carries no component of the expected type");
}

double SceneFields::number(std::string_view key, double fallback) const {
    const Json* v = source_->get(key);
    if (!v) return fallback;
    if (!v->is_number()) source_->fail(key, "expected a number");
    return v->get<double>();
}

int SceneFields::integer(std::string_view key, int fallback) const {
    const Json* v = source_->get(key);
    if (!v) return fallback;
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

struct PendingComponent {
    Component* component;
    const Json* fields;
    std::string where;
    std::string type;
};

struct PendingBinding {
    Button* button;
    ObjectHandle owner;
    std::vector<ButtonHandler>* list;
    const Json* call;
    std::string where;
};

/// Builds one description (a scene or a template instance) in two passes: objects first,
/// then component fields and button bindings, which may name any object.
class Builder {
public:
    Builder(World& world, const ComponentRegistry& registry, std::string source)
        : world_(world), registry_(registry), source_(std::move(source)) {}

    void object(const Json& desc, GameObject& o, const std::string& path);
    void finish(GameObject* scope);

private:
    [[noreturn]] void fail(const std::string& path, const std::string& what) const {
        throw SceneError(source_ + ": " + path + ": " + what);
    }
    Color color(const Json& v, const std::string& path) const;
    /// Refuses a key of `desc` outside `known` (keys starting with "_" are comments).
    void checkKeys(const Json& desc, std::initializer_list<std::string_view> known, const std::string& path,
                   const char* what) const {
        if (!desc.is_object()) return;
        for (const auto& [key, value] : desc.items()) {
            if (key.starts_with("_")) continue;
            if (std::find(known.begin(), known.end(), key) == known.end())
                fail(path, "unknown " + std::string(what) + " key \"" + key + "\"");
        }
    }
    void bindings(const Json& desc, Button& b, GameObject& o, const std::string& path);
    BodyDef bodyDef(const Json& v, Vec2 objectSize, const std::string& path) const;

    World& world_;
    const ComponentRegistry& registry_;
    std::string source_;
    std::vector<PendingComponent> components_;
    std::vector<PendingBinding> bindings_;
};

Color Builder::color(const Json& v, const std::string& path) const {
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
BodyDef Builder::bodyDef(const Json& v, Vec2 objectSize, const std::string& path) const {
    if (!v.is_object()) fail(path, "body is an object");
    checkKeys(v, {"type", "shape", "radius", "size", "angle", "sensor", "density", "friction", "restitution", "gravityScale"},
              path, "body");
    auto number = [&](const char* key, float fallback, float min) {
        auto it = v.find(key);
        if (it == v.end()) return fallback;
        if (!it->is_number() || it->get<float>() < min)
            fail(path, std::string("body: ") + key + " must be a number of at least " + std::to_string(static_cast<int>(min)));
        return it->get<float>();
    };
    BodyDef d;
    const auto type = v.value("type", "static");
    if (type == "static") d.type = BodyDef::Type::Static;
    else if (type == "dynamic") d.type = BodyDef::Type::Dynamic;
    else fail(path, "body: type is static or dynamic");
    const auto shape = v.value("shape", "box");
    if (shape == "box") d.shape = BodyDef::Shape::Box;
    else if (shape == "circle") d.shape = BodyDef::Shape::Circle;
    else fail(path, "body: shape is box or circle");
    d.size = objectSize;
    if (auto it = v.find("size"); it != v.end()) {
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
            fail(path, "body: size is [w, h]");
        d.size = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }
    d.radius = number("radius", 0, 0);
    d.angle = number("angle", 0, -360);
    d.density = number("density", 1, 0);
    d.friction = number("friction", 0.2f, 0);
    d.restitution = number("restitution", 0, 0);
    d.gravityScale = number("gravityScale", 1, -100);
    d.sensor = v.value("sensor", false);
    if (d.shape == BodyDef::Shape::Circle && d.radius <= 0) fail(path, "body: a circle needs a radius above 0");
    if (d.shape == BodyDef::Shape::Box && (d.size.x <= 0 || d.size.y <= 0))
        fail(path, "body: a box needs a size above 0");
    return d;
}

void Builder::bindings(const Json& desc, Button& b, GameObject& o, const std::string& path) {
    for (auto [key, list] : {std::pair{"onPress", &b.onPress}, std::pair{"onRelease", &b.onRelease},
                             std::pair{"onClick", &b.onClick}}) {
        auto it = desc.find(key);
        if (it == desc.end()) continue;
        if (!it->is_array()) fail(path, std::string(key) + " must be a list of calls");
        for (const auto& call : *it) bindings_.push_back({&b, o.handle(), list, &call, path + "." + key});
    }
}

void Builder::object(const Json& desc, GameObject& o, const std::string& path) {
    if (!desc.is_object()) fail(path, "an object description must be a JSON object");
    checkKeys(desc,
              {"name", "active", "pos", "size", "scale", "rotation", "clip", "onTop", "anchor", "image", "text",
               "button", "audio", "body", "components", "children"},
              path, "object");
    auto& t = o.transform();
    if (auto it = desc.find("pos"); it != desc.end()) {
        if (!it->is_array() || it->size() < 2) fail(path, "pos is [x, y] or [x, y, z]");
        t.localPosition = {(*it)[0].get<float>(), (*it)[1].get<float>(), it->size() > 2 ? (*it)[2].get<float>() : 0.0f};
    }
    if (auto it = desc.find("size"); it != desc.end()) {
        if (!it->is_array() || it->size() != 2) fail(path, "size is [w, h]");
        t.size = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }
    if (auto it = desc.find("scale"); it != desc.end()) {
        if (it->is_number()) {
            const float s = it->get<float>();
            t.localScale = {s, s, s};
        } else if (it->is_array() && it->size() >= 2) {
            t.localScale = {(*it)[0].get<float>(), (*it)[1].get<float>(), 1};
        } else {
            fail(path, "scale is a number or [sx, sy]");
        }
    }
    t.rotation = desc.value("rotation", 0.0f);
    o.clipChildren = desc.value("clip", false);
    o.onTop = desc.value("onTop", false);
    if (auto it = desc.find("anchor"); it != desc.end()) {
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
            fail(path, "anchor is [x, y], each from 0 (left, bottom) to 1 (right, top)");
        o.anchor = Vec2{(*it)[0].get<float>(), (*it)[1].get<float>()};
    }

    if (auto it = desc.find("image"); it != desc.end()) {
        checkKeys(*it, {"sprite", "color", "fill", "visible", "blocksPointer", "fillMethod"}, path, "image");
        Image& img = o.addImage();
        img.sprite = it->value("sprite", "");
        if (auto c = it->find("color"); c != it->end()) img.color = color(*c, path);
        img.fillAmount = it->value("fill", 1.0f);
        img.visible = it->value("visible", true);
        img.blocksPointer = it->value("blocksPointer", false);
        const auto method = it->value("fillMethod", "none");
        if (method == "none") img.fill = FillMethod::None;
        else if (method == "horizontal") img.fill = FillMethod::Horizontal;
        else if (method == "vertical") img.fill = FillMethod::Vertical;
        else if (method == "radial") img.fill = FillMethod::Radial;
        else fail(path, "fillMethod is none, horizontal, vertical or radial");
    }
    if (auto it = desc.find("text"); it != desc.end()) {
        checkKeys(*it, {"text", "size", "bold", "color", "align"}, path, "text");
        Text& tx = o.addText();
        tx.text = it->value("text", "");
        tx.fontSize = it->value("size", 48.0f);
        tx.bold = it->value("bold", false);
        if (auto c = it->find("color"); c != it->end()) tx.color = color(*c, path);
        const auto align = it->value("align", "center");
        if (align == "left") tx.align = TextAlign::Left;
        else if (align == "center") tx.align = TextAlign::Center;
        else if (align == "right") tx.align = TextAlign::Right;
        else fail(path, "align is left, center or right");
    }
    if (auto it = desc.find("button"); it != desc.end()) {
        checkKeys(*it, {"interactable", "clicks", "onPress", "onRelease", "onClick"}, path, "button");
        Button& b = o.addButton();
        b.interactable = it->value("interactable", true);
        b.clicks = it->value("clicks", false);
        bindings(*it, b, o, path);
    }
    if (auto it = desc.find("audio"); it != desc.end()) {
        checkKeys(*it, {"clip", "loop", "volume"}, path, "audio");
        AudioSource& a = o.addAudio();
        a.clip = it->value("clip", "");
        a.loop = it->value("loop", false);
        a.volume = it->value("volume", 1.0f);
    }
    if (auto it = desc.find("body"); it != desc.end()) world_.physics().add(o, bodyDef(*it, t.size, path));
    if (auto it = desc.find("components"); it != desc.end()) {
        for (const auto& cd : *it) {
            const auto type = cd.value("type", "");
            auto c = registry_.make(type);
            if (!c) fail(path, "unknown component type \"" + type + "\"");
            Component& added = o.attach(std::move(c), false);
            static const Json kNoFields = Json::object();
            auto f = cd.find("fields");
            checkKeys(cd, {"type", "fields"}, path + " (" + type + ")", "component");
            components_.push_back({&added, f == cd.end() ? &kNoFields : &*f, path + " (" + type + ")", type});
        }
    }
    if (auto it = desc.find("children"); it != desc.end()) {
        for (const auto& cd : *it) {
            GameObject& child = o.addChild(cd.value("name", ""));
            // A child hidden in the description is hidden before anything below it is enabled.
            child.setActiveSilently(cd.value("active", true));
            object(cd, child, path + "/" + child.name());
        }
    }
}

void Builder::finish(GameObject* scope) {
    for (auto& p : components_) {
        SceneFields::Source src(*p.fields, world_, scope, source_ + ": " + p.where);
        p.component->configure(SceneFields(src, p.component->gameObject()));
        src.refuseUnread(p.type);
    }
    for (auto& b : bindings_) {
        const Json& call = *b.call;
        checkKeys(call, {"target", "call", "arg"}, b.where, "call");
        const auto targetName = call.value("target", "");
        const auto op = call.value("call", "");
        const auto arg = call.value("arg", "");
        GameObject* target = resolveIn(world_, scope, targetName);
        if (!target) fail(b.where, "no object named \"" + targetName + "\"");
        const ObjectHandle th = target->handle();
        World* w = &world_;
        if (op == "show" || op == "hide") {
            const bool show = op == "show";
            b.list->push_back([w, th, show] {
                if (auto* t = w->resolve(th)) t->setActive(show);
            });
            continue;
        }
        std::size_t index = 0;
        bool found = false;
        for (; index < target->components().size(); ++index)
            if (target->components()[index]->operation(op)) {
                found = true;
                break;
            }
        if (!found) fail(b.where, "\"" + targetName + "\" has no operation \"" + op + "\"");
        b.list->push_back([w, th, index, op, arg] {
            auto* t = w->resolve(th);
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
        return Json::parse(in, nullptr, true, /*ignore_comments=*/true);
    } catch (const Json::parse_error& e) {
        throw SceneError(file.string() + ": " + e.what());
    }
}

Json loadDescription(const std::filesystem::path& file) {
    Json desc = parseFile(file);
    expandIncludes(desc, file.parent_path().parent_path() / "parts", file.filename().string());
    return desc;
}

void buildScene(World& world, const ComponentRegistry& registry, const Json& scene, const std::string& source) {
    auto objects = scene.find("objects");
    if (objects == scene.end() || !objects->is_array()) throw SceneError(source + ": a scene needs an \"objects\" list");
    for (const auto& [key, value] : scene.items())
        if (key != "objects" && !key.starts_with("_")) throw SceneError(source + ": unknown scene key \"" + key + "\"");
    Builder b(world, registry, source);
    for (const auto& desc : *objects) {
        GameObject& root = world.createRoot(desc.value("name", ""));
        root.setActiveSilently(desc.value("active", true));
        b.object(desc, root, root.name());
    }
    b.finish(nullptr);
}

GameObject& buildTemplate(World& world, const ComponentRegistry& registry, const Json& desc, GameObject& parent,
                          const std::string& source) {
    Builder b(world, registry, source);
    GameObject& root = parent.addChild(desc.value("name", ""));
    root.setActiveSilently(desc.value("active", true));
    b.object(desc, root, root.name());
    b.finish(&root);
    return root;
}

}  // namespace

void buildSceneFromText(World& world, const ComponentRegistry& components, const std::string& json,
                        const std::string& sourceName) {
    Json scene;
    try {
        scene = Json::parse(json, nullptr, true, true);
    } catch (const Json::parse_error& e) {
        throw SceneError(sourceName + ": " + e.what());
    }
    buildScene(world, components, scene, sourceName);
}

void registerSceneFiles(World& world, const ComponentRegistry& components, const std::filesystem::path& assetDir) {
    namespace fs = std::filesystem;
    auto each = [](const fs::path& dir, auto fn) {
        if (!fs::is_directory(dir)) return;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".json") fn(entry.path());
    };
    const ComponentRegistry* reg = &components;
    each(assetDir / "scenes", [&](const fs::path& file) {
        auto cache = std::make_shared<Json>();
        world.registerScene(file.stem().string(), [reg, file, cache](World& w) {
            if (cache->is_null()) *cache = loadDescription(file);
            buildScene(w, *reg, *cache, file.filename().string());
        });
    });
    each(assetDir / "templates", [&](const fs::path& file) {
        auto cache = std::make_shared<Json>();
        world.registerTemplate(file.stem().string(), [reg, file, cache](World& w, GameObject& parent) -> GameObject& {
            if (cache->is_null()) *cache = loadDescription(file);
            return buildTemplate(w, *reg, *cache, parent, file.filename().string());
        });
    });
}

}  // namespace bv
