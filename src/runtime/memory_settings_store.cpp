/*
 * Keeps settings and owed records in maps and counts commits. Outside a transaction each write is
 * its own commit. Inside one, writes still go straight into the maps while journals note how to
 * reverse them; the outermost call then counts at most one commit or, on an exception, plays the
 * journals backwards.
 */
#include "runtime/memory_settings_store.h"

#include <algorithm>

namespace bv {

int MemorySettingsStore::getInt(std::string_view key, int fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // No conversion between types: a key that holds text yields the fallback here.
    const int* value = std::get_if<int>(&it->second.value);
    return value != nullptr ? *value : fallback;
}

std::string MemorySettingsStore::getString(std::string_view key, std::string_view fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* value = std::get_if<std::string>(&it->second.value);
    return value != nullptr ? *value : std::string(fallback);
}

void MemorySettingsStore::setInt(std::string_view key, int value) { write(key).value = value; }

void MemorySettingsStore::setString(std::string_view key, std::string_view value) {
    write(key).value = std::string(value);
}

void MemorySettingsStore::appendString(std::string_view key, std::string_view suffix) {
    // An absent key ends up holding just the suffix, and so does one whose value was not text.
    Slot& slot = write(key, true);
    if (auto* text = std::get_if<std::string>(&slot.value)) text->append(suffix);
    else slot.value = std::string(suffix);
}

MemorySettingsStore::Slot& MemorySettingsStore::write(std::string_view key, bool append) {
    auto it = values_.find(key);
    // Must run before the slot is created below: an absent key is journalled with neither a value
    // nor a length, which undo() takes as "erase it".
    if (transactionDepth_ > 0) {
        KeyUndo entry;
        entry.key = std::string(key);
        if (it != values_.end()) {
            const auto* text = std::get_if<std::string>(&it->second.value);
            // Appending "cd" to "ab" journals only the length 2, and undo cuts "abcd" back to 2.
            if (append && text != nullptr) entry.appendedFrom = text->size();
            else entry.before = it->second.value;
        }
        keyJournal_.push_back(std::move(entry));
    }
    if (it == values_.end()) it = values_.emplace(std::string(key), Slot{}).first;
    it->second.revision = ++lastRevision_;
    wrote();
    return it->second;
}

void MemorySettingsStore::wrote() {
    if (transactionDepth_ > 0) transactionWrote_ = true;
    else ++commits_;
}

std::uint64_t MemorySettingsStore::revision(std::string_view key) const {
    const auto it = values_.find(key);
    return std::max(it == values_.end() ? 0 : it->second.revision, undoneAt_);
}

std::vector<SettingsStore::Entry> MemorySettingsStore::entries() const {
    std::vector<Entry> out;
    out.reserve(values_.size());
    for (const auto& [key, slot] : values_) out.push_back({key, slot.value});
    return out;
}

}  // namespace bv

namespace bv {

void MemorySettingsStore::transaction(const std::function<void()>& change) {
    // A nested call has no rollback point of its own: its writes are undone only when an exception
    // leaves the outermost call.
    if (transactionDepth_ > 0) {
        change();
        return;
    }
    keyJournal_.clear();
    owedJournal_.clear();
    setAsideJournal_.clear();
    ++transactionDepth_;
    transactionWrote_ = false;
    try {
        change();
    } catch (...) {
        --transactionDepth_;
        undo();
        throw;
    }
    --transactionDepth_;
    // Ten writes count as one commit, and a transaction that wrote nothing counts as none.
    if (transactionWrote_) ++commits_;
    keyJournal_.clear();
    owedJournal_.clear();
    setAsideJournal_.clear();
}

void MemorySettingsStore::undo() {
    // Newest first, so a key written twice ends with the value from before the first write.
    while (!keyJournal_.empty()) {
        KeyUndo& entry = keyJournal_.back();
        const auto it = values_.find(entry.key);
        // std::get finds text here even if a later write in the transaction stored a number,
        // because that newer write has already been undone.
        if (entry.appendedFrom != std::string::npos) std::get<std::string>(it->second.value).resize(entry.appendedFrom);
        else if (entry.before) it->second.value = std::move(*entry.before);
        else values_.erase(it);
        keyJournal_.pop_back();
    }
    // Set-asides first: a record set aside goes back among the owed ones, and the owed
    // journal then undoes what came before it.
    while (!setAsideJournal_.empty()) {
        const auto it = setAside_.find(setAsideJournal_.back());
        owed_.insert_or_assign(it->first, std::move(it->second));
        setAside_.erase(it);
        setAsideJournal_.pop_back();
    }
    while (!owedJournal_.empty()) {
        auto& [id, before] = owedJournal_.back();
        // A record added and then cleared in one transaction has two entries: the newer puts it
        // back, the older erases it again.
        if (before) owed_.insert_or_assign(id, std::move(*before));
        else owed_.erase(id);
        owedJournal_.pop_back();
    }
    // Restored slots keep the revision of the undone write. If that was 7, this becomes 8, so a
    // reader who saw 7 during the transaction still notices the change.
    undoneAt_ = ++lastRevision_;
}

std::int64_t MemorySettingsStore::recordOwed(std::string_view source, double amount) {
    // Undo does not lower this counter, so an id from an undone transaction is not handed out
    // again.
    const std::int64_t id = ++lastOwedId_;
    owed_.emplace(id, OwedRecord{id, std::string(source), amount});
    if (transactionDepth_ > 0) owedJournal_.emplace_back(id, std::nullopt);
    wrote();
    return id;
}

void MemorySettingsStore::clearOwed(std::int64_t id) {
    const auto it = owed_.find(id);
    if (it == owed_.end()) return;
    // Moving the record out is fine because its entry is erased next, through the iterator.
    if (transactionDepth_ > 0) owedJournal_.emplace_back(id, std::move(it->second));
    owed_.erase(it);
    wrote();
}

std::vector<SettingsStore::OwedRecord> MemorySettingsStore::owedWins() const {
    std::vector<OwedRecord> out;
    out.reserve(owed_.size());
    // Map order is ascending id, so the oldest record comes first.
    for (const auto& [id, win] : owed_) out.push_back(win);
    return out;
}

void MemorySettingsStore::setAsideOwed(std::int64_t id) {
    const auto it = owed_.find(id);
    if (it == owed_.end()) return;
    setAside_.insert_or_assign(id, std::move(it->second));
    owed_.erase(it);
    if (transactionDepth_ > 0) setAsideJournal_.push_back(id);
    wrote();
}

std::vector<SettingsStore::OwedRecord> MemorySettingsStore::setAsideWins() const {
    std::vector<OwedRecord> out;
    out.reserve(setAside_.size());
    for (const auto& [id, win] : setAside_) out.push_back(win);
    return out;
}

}  // namespace bv
