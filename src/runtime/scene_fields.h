#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/refs.h"

namespace bv {

class GameObject;

/// The fields a scene description sets on one component. Object references are written as
/// object names (the first object of that name in scene order) or as paths "a/b/c".
/// A reference that names no object is a load error; a missing key gives the fallback.
class SceneFields {
public:
    class Source;  // implemented by the scene loader
    SceneFields(const Source& source, GameObject& self) : source_(&source), self_(&self) {}

    [[nodiscard]] bool has(std::string_view key) const;
    [[nodiscard]] ObjectRef object(std::string_view key) const;
    [[nodiscard]] std::vector<ObjectRef> objects(std::string_view key) const;
    template <class T>
    [[nodiscard]] CompRef<T> component(std::string_view key) const {
        auto ref = object(key);
        if (ref && !ref->template component<T>()) missingComponent(key);
        return CompRef<T>::onObject(ref);
    }
    [[nodiscard]] double number(std::string_view key, double fallback = 0) const;
    [[nodiscard]] int integer(std::string_view key, int fallback = 0) const;
    [[nodiscard]] bool flag(std::string_view key, bool fallback = false) const;
    [[nodiscard]] std::string text(std::string_view key, std::string_view fallback = "") const;
    [[nodiscard]] std::vector<double> numbers(std::string_view key) const;
    [[nodiscard]] std::vector<std::string> texts(std::string_view key) const;
    /// An object of texts, {"S1": "1", "S2": "2"}, as its pairs in the order written.
    [[nodiscard]] std::vector<std::pair<std::string, std::string>> textPairs(std::string_view key) const;

    [[nodiscard]] GameObject& self() const { return *self_; }

private:
    [[noreturn]] void missingComponent(std::string_view key) const;
    const Source* source_;
    GameObject* self_;
};

}  // namespace bv
