#include "runtime/memory_settings_store.h"

namespace bv {

int MemorySettingsStore::getInt(std::string_view key, int fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* value = std::get_if<int>(&it->second);
    return value != nullptr ? *value : fallback;
}

std::string MemorySettingsStore::getString(std::string_view key, std::string_view fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : std::string(fallback);
}

void MemorySettingsStore::setInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), Value{value});
}

void MemorySettingsStore::setString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), Value{std::string(value)});
}

std::vector<SettingsStore::Entry> MemorySettingsStore::entries() const {
    std::vector<Entry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back({key, value});
    return out;
}

}  // namespace bv
