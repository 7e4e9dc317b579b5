#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/settings_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace bv {

/// The persistent settings store: one SQLite database file holding one table of keys.
///
/// The file is opened in WAL mode with `synchronous=FULL`, and every write outside a
/// `transaction` is its own committed transaction, so a write has reached the disk when the
/// call returns; a `transaction` is one `BEGIN IMMEDIATE` ... `COMMIT`. Keys and values only
/// ever reach SQLite as bound parameters. The file (and its -wal and -shm companions) is
/// readable and writable by its owner only: a new file is created so and an existing one is
/// narrowed to that. Where the file lives is the caller's choice (the desktop's is in
/// `platform/xdg_paths.h`); with `Folders::CreateOwnerOnly` its missing folders are created
/// with mode 0700.
///
/// One game per store: the open store holds an exclusive lock on its file (flock), and a
/// second open of the same file, from this process or another, throws StoreInUse.
///
/// Tables: `settings (key, int_value, text_value)` holds the keys; `owed_wins (id, source,
/// amount)` the owed wins (amount a whole number of credits, id never reused);
/// `set_aside_wins (id, source, amount)` the owed wins that could not be paid.
///
/// Opening checks the file's integrity before anything is written to it and throws
/// StoreDamaged (naming the path and what SQLite reports) when it fails, or
/// StoreFromNewerVersion when the file's layout version is above kLayoutVersion; either way the
/// file is left untouched. Opening throws std::runtime_error naming the path when the file
/// cannot be created or is not a usable store. A failed read or write throws SettingsStore::Failure: reading a
/// failure as "absent" would let the start-up preparation overwrite the player's data.
class SqliteSettingsStore final : public SettingsStore {
public:
    /// Another open store (another copy of the game) holds the file.
    class StoreInUse : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    /// The file fails SQLite's integrity check (or is no database at all). It is left exactly
    /// as it was: writing on would replace what reads as absent, the balance among it.
    class StoreDamaged : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    /// The file was written by a newer version of the game, whose layout this one does not know.
    class StoreFromNewerVersion : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    /// The layout of the file this version writes, kept in SQLite's `user_version`: 0 is a
    /// file of a version that did not record it, read as this one.
    static constexpr int kLayoutVersion = 1;

    /// Whether the folders above the file must exist or are created.
    enum class Folders { MustExist, CreateOwnerOnly };

    explicit SqliteSettingsStore(const std::filesystem::path& path, Folders folders = Folders::MustExist);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    /// The absolute path of the open file.
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

    /// A stored integer outside the 32-bit range (only another program can write one) reads
    /// as the fallback, as does a value of the other type.
    [[nodiscard]] int getInt(std::string_view key, int fallback = 0) const override;
    [[nodiscard]] std::string getString(std::string_view key, std::string_view fallback = "") const override;
    /// Replaces the key's value, whichever type it held before.
    void setInt(std::string_view key, int value) override;
    void setString(std::string_view key, std::string_view value) override;
    /// Counts this store's own writes: the open store is the file's only writer.
    [[nodiscard]] std::uint64_t revision(std::string_view key) const override;
    /// Rows that hold neither a 32-bit integer nor a text are left out.
    [[nodiscard]] std::vector<Entry> entries() const override;
    void transaction(const std::function<void()>& change) override;
    std::int64_t recordOwed(std::string_view source, double amount) override;
    void clearOwed(std::int64_t id) override;
    /// Rows another program wrote that hold no finite amount of 0 or more are left out.
    [[nodiscard]] std::vector<OwedRecord> owedWins() const override;
    void setAsideOwed(std::int64_t id) override;
    [[nodiscard]] std::vector<OwedRecord> setAsideWins() const override;
    [[nodiscard]] std::uint64_t commits() const override { return commits_; }

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    void lock();
    void open();
    /// Throws StoreDamaged when the file fails the integrity check; else its layout version.
    [[nodiscard]] int checkIntact() const;
    void closeAll();
    void step(sqlite3_stmt* statement, std::string_view what);
    void execute(const char* sql);
    [[nodiscard]] Statement prepare(const char* sql);
    void bindKey(sqlite3_stmt* statement, std::string_view key) const;
    void write(sqlite3_stmt* statement, std::string_view key);
    /// A statement has changed the file: it committed on its own, or its transaction will.
    void wrote();
    [[noreturn]] void fail(std::string_view what) const;
    /// The rows of a query of (id, source, amount), those with no usable amount left out.
    [[nodiscard]] std::vector<OwedRecord> readOwed(sqlite3_stmt* statement) const;

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    Statement select_;
    Statement upsertInt_;
    Statement upsertText_;
    Statement selectAll_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
    Statement insertOwed_;
    Statement deleteOwed_;
    Statement selectOwed_;
    Statement insertSetAside_;
    Statement selectSetAside_;
    int lockFd_ = -1;
    int transactionDepth_ = 0;
    bool transactionWrote_ = false;
    std::uint64_t commits_ = 0;
    std::map<std::string, std::uint64_t, std::less<>> revisions_;
    std::uint64_t lastRevision_ = 0;
    std::uint64_t undoneAt_ = 0;  ///< every key's revision is at least this: a rollback moves them all
};

}  // namespace bv
