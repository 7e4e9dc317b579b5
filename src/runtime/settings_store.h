#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace bv {

/// The persistent key-value store of the game: each key holds a 32-bit integer or a text.
/// Reading a key that is absent, or that holds the other type, gives the default. Writes are
/// durable when the call returns. Nothing deletes a key.
class SettingsStore {
public:
    /// A stored value. The game writes only int and text; a file that another program wrote
    /// can also hold a whole number outside 32 bits or a real number, which entries() lists
    /// as they are and getInt/getString read as the default.
    using Value = std::variant<int, std::string, std::int64_t, double>;
    struct Entry {
        std::string key;
        Value value;
    };

    virtual ~SettingsStore() = default;
    [[nodiscard]] virtual int getInt(std::string_view key, int fallback = 0) const = 0;
    [[nodiscard]] virtual std::string getString(std::string_view key, std::string_view fallback = "") const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    /// Every stored key with its value, sorted by key (for tools and the driver's dump, not
    /// the game); none is left out, whatever its value.
    [[nodiscard]] virtual std::vector<Entry> entries() const = 0;
};

}  // namespace bv
