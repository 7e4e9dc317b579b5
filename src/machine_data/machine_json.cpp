#include "machine_data/machine_json.h"

#include <unordered_set>
#include <utility>
#include <vector>

#include "machine_data/machine_data.h"
#include "runtime/regular_file.h"

namespace bv {

namespace {

/// Builds the document from the parser's events. The library's own builder inserts each key
/// of an ordered object by searching the keys before it, quadratic in their number; here a
/// key is appended, and a set of the object's keys finds one given twice.
// The parser calls these by the library's names.
// NOLINTBEGIN(readability-identifier-naming)
class LinearBuilder {
public:
    using number_integer_t = MachineJson::number_integer_t;
    using number_unsigned_t = MachineJson::number_unsigned_t;
    using number_float_t = MachineJson::number_float_t;
    using string_t = MachineJson::string_t;
    using binary_t = MachineJson::binary_t;

    bool null() { return place(MachineJson(nullptr)); }
    bool boolean(bool value) { return place(MachineJson(value)); }
    bool number_integer(number_integer_t value) { return place(MachineJson(value)); }
    bool number_unsigned(number_unsigned_t value) { return place(MachineJson(value)); }
    bool number_float(number_float_t value, const string_t& /*text*/) { return place(MachineJson(value)); }
    bool string(string_t& value) { return place(MachineJson(std::move(value))); }
    bool binary(binary_t& /*value*/) { return refuse("binary values are not JSON"); }

    bool start_object(std::size_t /*size*/) {
        MachineJson* object = place(MachineJson::object());
        if (object == nullptr) return false;
        open_.push_back({object, {}, nullptr});
        return true;
    }
    bool key(string_t& name) {
        Open& top = open_.back();
        if (!top.keys.insert(name).second) return refuse("the key \"" + name + "\" is given twice in one object");
        auto& members = static_cast<MachineJson::object_t::Container&>(*top.value->get_ptr<MachineJson::object_t*>());
        members.emplace_back(std::move(name), MachineJson());
        top.next = &members.back().second;
        return true;
    }
    bool end_object() {
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t /*size*/) {
        MachineJson* array = place(MachineJson::array());
        if (array == nullptr) return false;
        open_.push_back({array, {}, nullptr});
        return true;
    }
    bool end_array() {
        open_.pop_back();
        return true;
    }
    bool parse_error(std::size_t /*position*/, const std::string& /*last token*/,
                     const nlohmann::detail::exception& error) {
        return refuse(error.what());
    }

    MachineJson root;
    std::string problem;

private:
    struct Open {
        MachineJson* value;
        std::unordered_set<std::string> keys;  ///< an object's keys so far
        MachineJson* next;                     ///< an object's member whose key came last
    };

    /// Puts a value where the parser is: the root, the next element of a list or the member
    /// whose key came last; returns where it went.
    MachineJson* place(MachineJson&& value) {
        if (open_.empty()) {
            root = std::move(value);
            return &root;
        }
        Open& top = open_.back();
        if (top.value->is_array()) {
            top.value->get_ptr<MachineJson::array_t*>()->push_back(std::move(value));
            return &top.value->back();
        }
        *top.next = std::move(value);
        return top.next;
    }
    bool refuse(std::string why) {
        if (problem.empty()) problem = std::move(why);
        return false;
    }

    std::vector<Open> open_;
};
// NOLINTEND(readability-identifier-naming)

}  // namespace

MachineJson parseMachineJson(std::string_view text, const std::string& source) {
    LinearBuilder builder;
    bool parsed = false;
    try {
        parsed = MachineJson::sax_parse(text, &builder);
    } catch (const MachineJson::exception& e) {
        builder.problem = e.what();
    }
    if (!parsed) {
        throw MachineDataError(source + ": not valid JSON: " +
                               (builder.problem.empty() ? std::string("unreadable") : builder.problem));
    }
    return std::move(builder.root);
}

std::string readMachineFileText(const std::filesystem::path& file) {
    std::string problem;
    std::optional<std::string> text = readRegularFile(file, kLargestMachineFile, problem);
    if (!text) throw MachineDataError(file.string() + ": cannot be read: " + problem);
    return std::move(*text);
}

}  // namespace bv
