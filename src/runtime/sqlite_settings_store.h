#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/settings_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace bv {

/// The persistent settings store: one SQLite database file holding one table of keys.
///
/// The file is opened in WAL mode with `synchronous=FULL`, and every write is its own
/// committed transaction, so a write has reached the disk when the call returns. Keys and
/// values only ever reach SQLite as bound parameters. A new file is created readable and
/// writable by its owner only; without a path the file is
/// `$XDG_DATA_HOME/brightvault/store.sqlite3` (or `~/.local/share/...`), whose missing
/// folders are created with mode 0700.
///
/// Opening throws std::runtime_error naming the path when the file cannot be created or is
/// not a usable store. A failed read or write throws std::runtime_error too: reading a
/// failure as "absent" would let the start-up preparation overwrite the player's data.
class SqliteSettingsStore final : public SettingsStore {
public:
    explicit SqliteSettingsStore(std::optional<std::filesystem::path> path = std::nullopt);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    /// Where the store lives when no path is given (reads XDG_DATA_HOME and HOME).
    [[nodiscard]] static std::filesystem::path defaultPath();
    /// The absolute path of the open file.
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

    /// A stored integer outside the 32-bit range (only another program can write one) reads
    /// as the fallback, as does a value of the other type.
    [[nodiscard]] int getInt(std::string_view key, int fallback = 0) const override;
    [[nodiscard]] std::string getString(std::string_view key, std::string_view fallback = "") const override;
    /// Replaces the key's value, whichever type it held before.
    void setInt(std::string_view key, int value) override;
    void setString(std::string_view key, std::string_view value) override;
    /// Rows that hold neither a 32-bit integer nor a text are left out.
    [[nodiscard]] std::vector<Entry> entries() const override;

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    void open();
    void execute(const char* sql);
    [[nodiscard]] Statement prepare(const char* sql);
    void bindKey(sqlite3_stmt* statement, std::string_view key) const;
    void write(sqlite3_stmt* statement, std::string_view key);
    [[noreturn]] void fail(std::string_view what) const;

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    Statement select_;
    Statement upsertInt_;
    Statement upsertText_;
    Statement selectAll_;
};

}  // namespace bv
