#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/settings_store.h"

namespace bv {

/// A settings store that lives in memory only: for tests and for driver runs without a
/// store file. Behaves exactly as the persistent store, minus the persistence.
///
/// A transaction keeps an undo journal of what its writes replaced (not a copy of the store),
/// so a transaction costs what it writes: the game runs several per spin.
class MemorySettingsStore final : public SettingsStore {
public:
    [[nodiscard]] int getInt(std::string_view key, int fallback = 0) const override;
    [[nodiscard]] std::string getString(std::string_view key, std::string_view fallback = "") const override;
    void setInt(std::string_view key, int value) override;
    void setString(std::string_view key, std::string_view value) override;
    [[nodiscard]] std::vector<Entry> entries() const override;
    void transaction(const std::function<void()>& change) override;
    std::int64_t recordOwed(std::string_view source, double amount) override;
    void clearOwed(std::int64_t id) override;
    [[nodiscard]] std::vector<OwedWin> owedWins() const override;

private:
    using Values = std::map<std::string, Value, std::less<>>;
    void write(std::string_view key, Value value);
    void undo();

    Values values_;
    std::map<std::int64_t, OwedWin> owed_;
    /// While a transaction runs: each write's key and the value it replaced (none: absent),
    /// and each owed record added (none before) or removed (its record).
    std::vector<std::pair<std::string, std::optional<Value>>> keyJournal_;
    std::vector<std::pair<std::int64_t, std::optional<OwedWin>>> owedJournal_;
    std::int64_t lastOwedId_ = 0;
    int transactionDepth_ = 0;
};

}  // namespace bv
