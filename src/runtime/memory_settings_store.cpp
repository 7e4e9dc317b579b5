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

void MemorySettingsStore::setInt(std::string_view key, int value) { write(key, Value{value}); }

void MemorySettingsStore::setString(std::string_view key, std::string_view value) {
    write(key, Value{std::string(value)});
}

void MemorySettingsStore::write(std::string_view key, Value value) {
    const auto it = values_.find(key);
    if (transactionDepth_ > 0)
        keyJournal_.emplace_back(std::string(key), it == values_.end() ? std::nullopt : std::optional<Value>(it->second));
    if (it == values_.end()) values_.emplace(std::string(key), std::move(value));
    else it->second = std::move(value);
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
    keyJournal_.clear();
    owedJournal_.clear();
    ++transactionDepth_;
    try {
        change();
    } catch (...) {
        --transactionDepth_;
        undo();
        throw;
    }
    --transactionDepth_;
    keyJournal_.clear();
    owedJournal_.clear();
}

void MemorySettingsStore::undo() {
    // Newest first, so a key written twice ends with the value from before the first write.
    while (!keyJournal_.empty()) {
        auto& [key, before] = keyJournal_.back();
        if (before) values_.insert_or_assign(key, std::move(*before));
        else values_.erase(key);
        keyJournal_.pop_back();
    }
    while (!owedJournal_.empty()) {
        auto& [id, before] = owedJournal_.back();
        if (before) owed_.insert_or_assign(id, std::move(*before));
        else owed_.erase(id);
        owedJournal_.pop_back();
    }
}

std::int64_t MemorySettingsStore::recordOwed(std::string_view source, double amount) {
    const std::int64_t id = ++lastOwedId_;
    owed_.emplace(id, OwedWin{id, std::string(source), amount});
    if (transactionDepth_ > 0) owedJournal_.emplace_back(id, std::nullopt);
    return id;
}

void MemorySettingsStore::clearOwed(std::int64_t id) {
    const auto it = owed_.find(id);
    if (it == owed_.end()) return;
    if (transactionDepth_ > 0) owedJournal_.emplace_back(id, std::move(it->second));
    owed_.erase(it);
}

std::vector<SettingsStore::OwedWin> MemorySettingsStore::owedWins() const {
    std::vector<OwedWin> out;
    out.reserve(owed_.size());
    for (const auto& [id, win] : owed_) out.push_back(win);
    return out;
}

}  // namespace bv
