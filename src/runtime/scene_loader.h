#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "runtime/component.h"

namespace bv {

class World;

/// A scene or template description that cannot be used (bad JSON, an unknown component
/// type or operation, a reference to no object). The message names the file and the place.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The component factory table: makes game components by their type name, as scene
/// descriptions name them. (The scene registry is the machine scene's uiManager.)
class ComponentFactories {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    template <class T>
    void add(const std::string& typeName) {
        factories_[typeName] = [] { return std::make_unique<T>(); };
    }
    /// A type made by `make`, for one class that serves several type names.
    void add(const std::string& typeName, Factory make) { factories_[typeName] = std::move(make); }
    [[nodiscard]] bool has(const std::string& typeName) const { return factories_.count(typeName) != 0; }
    /// The factory of a type, or null; it stays valid while the table lives (adding the
    /// same type again replaces what it makes, in place).
    [[nodiscard]] const Factory* factory(const std::string& typeName) const {
        auto it = factories_.find(typeName);
        return it == factories_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Factory> factories_;
};

/// Registers with a world every scene under DIR/scenes/NAME.json and every template under
/// DIR/templates/NAME.json. Descriptions are parsed once, when first used. An object written
/// {"include": "NAME", ...} stands for the object of DIR/parts/NAME.json, with the other keys
/// given there (name, pos, active, ...) laid over it.
void registerSceneFiles(World& world, const ComponentFactories& components, const std::filesystem::path& assetDir);

/// Build a scene description given as JSON text into the world (used by tests).
void buildSceneFromText(World& world, const ComponentFactories& components, const std::string& json,
                        const std::string& sourceName = "<text>");

}  // namespace bv
