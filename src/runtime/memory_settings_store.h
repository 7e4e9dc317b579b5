#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/settings_store.h"

namespace bv {

/// A settings store that lives in memory only: for tests, driver runs without a store file
/// and simulations. Behaves exactly as the persistent store, minus the persistence.
///
/// Every operation costs what it touches, however large the other values grow: an append
/// adds to the text in place, and a transaction keeps an undo journal of what its writes
/// replaced (not a copy of the store): the game runs several per spin.
class MemorySettingsStore final : public SettingsStore {
public:
    [[nodiscard]] int getInt(std::string_view key, int fallback = 0) const override;
    [[nodiscard]] std::string getString(std::string_view key, std::string_view fallback = "") const override;
    void setInt(std::string_view key, int value) override;
    void setString(std::string_view key, std::string_view value) override;
    void appendString(std::string_view key, std::string_view suffix) override;
    [[nodiscard]] std::uint64_t revision(std::string_view key) const override;
    [[nodiscard]] std::vector<Entry> entries() const override;
    void transaction(const std::function<void()>& change) override;
    std::int64_t recordOwed(std::string_view source, double amount) override;
    void clearOwed(std::int64_t id) override;
    [[nodiscard]] std::vector<OwedRecord> owedWins() const override;
    void setAsideOwed(std::int64_t id) override;
    [[nodiscard]] std::vector<OwedRecord> setAsideWins() const override;
    [[nodiscard]] std::uint64_t commits() const override { return commits_; }

private:
    struct Slot {
        Value value;
        std::uint64_t revision = 0;
    };
    /// One write of a transaction, to undo: the value the key had (none: absent), or for an
    /// append to a text only the length it had.
    struct KeyUndo {
        std::string key;
        std::optional<Value> before;
        std::size_t appendedFrom = std::string::npos;
    };
    /// The key's slot, made when absent, with its revision moved; a transaction journals what
    /// the write is about to replace (`append`: only the length of a text).
    Slot& write(std::string_view key, bool append = false);
    void undo();
    /// A write has happened: it commits on its own, or with its transaction.
    void wrote();

    std::map<std::string, Slot, std::less<>> values_;
    std::map<std::int64_t, OwedRecord> owed_;
    std::map<std::int64_t, OwedRecord> setAside_;
    /// While a transaction runs: each write of a key, each owed record added (none before)
    /// or removed (its record), and each record set aside.
    std::vector<KeyUndo> keyJournal_;
    std::vector<std::pair<std::int64_t, std::optional<OwedRecord>>> owedJournal_;
    std::vector<std::int64_t> setAsideJournal_;
    std::int64_t lastOwedId_ = 0;
    std::uint64_t lastRevision_ = 0;
    /// Every key's revision is at least this: an undo moves them all.
    std::uint64_t undoneAt_ = 0;
    int transactionDepth_ = 0;
    bool transactionWrote_ = false;
    std::uint64_t commits_ = 0;
};

}  // namespace bv
