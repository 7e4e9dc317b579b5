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

namespace bv {

void MemorySettingsStore::transaction(const std::function<void()>& change) {
    if (transactionDepth_ > 0) {
        change();
        return;
    }
    // Undo by copy: the store is small, and a failed change is rare.
    auto values = values_;
    auto owed = owed_;
    ++transactionDepth_;
    try {
        change();
    } catch (...) {
        --transactionDepth_;
        values_ = std::move(values);
        owed_ = std::move(owed);
        throw;
    }
    --transactionDepth_;
}

std::int64_t MemorySettingsStore::recordOwed(std::string_view source, double amount) {
    const std::int64_t id = ++lastOwedId_;
    owed_.emplace(id, OwedWin{id, std::string(source), amount});
    return id;
}

void MemorySettingsStore::clearOwed(std::int64_t id) { owed_.erase(id); }

std::vector<SettingsStore::OwedWin> MemorySettingsStore::owedWins() const {
    std::vector<OwedWin> out;
    out.reserve(owed_.size());
    for (const auto& [id, win] : owed_) out.push_back(win);
    return out;
}

}  // namespace bv
