#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace bv {

/// A small SQLite connection for the services' own tables, which live in the player's
/// database file beside the settings (or in memory when there is no file). Values only
/// ever reach SQLite as bound parameters. Every failure throws std::runtime_error.
class SqliteConnection {
public:
    /// Opens the file (none: a private database in memory) and waits up to a few seconds
    /// for another connection to the same file to finish writing.
    explicit SqliteConnection(const std::optional<std::filesystem::path>& file);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    /// Runs statements that take no parameters (table creation).
    void execute(const char* sql);

    /// A prepared statement: bind by position (from 1), step, read columns (from 0).
    class Statement {
    public:
        Statement(SqliteConnection& db, const char* sql);
        ~Statement();
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        Statement& bind(int index, std::string_view text);
        Statement& bind(int index, std::int64_t value);
        /// True while a row is there to read; false when done.
        bool step();
        [[nodiscard]] std::int64_t integer(int column) const;
        [[nodiscard]] std::string text(int column) const;

    private:
        SqliteConnection& db_;
        sqlite3_stmt* statement_ = nullptr;
    };

    [[nodiscard]] std::int64_t lastInsertId() const;

private:
    [[noreturn]] void fail(std::string_view what) const;
    sqlite3* db_ = nullptr;
    std::string name_;
};

}  // namespace bv
