/*
 * Wraps one SQLite handle and its prepared statements so that failed opens, binds and steps become
 * exceptions carrying the database's name. A Statement borrows the connection: it is prepared from
 * it, bound, stepped and read, and must be destroyed first, because sqlite3_close refuses to close
 * a handle that still has unfinalized statements.
 */
#include "runtime/sqlite_connection.h"

#include <sqlite3.h>

#include <stdexcept>

namespace bv {

SqliteConnection::SqliteConnection(const std::optional<std::filesystem::path>& file)
    : name_(file ? file->string() : ":memory:") {
    // NOMUTEX turns off SQLite's own locking of the handle, so a connection and its statements
    // must not be used by two threads at once.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(name_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and has to be
        // closed. The text is copied first because closing frees it.
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open " + name_ + ": " + why);
    }
    sqlite3_busy_timeout(db_, 5000);
    execute("PRAGMA synchronous = FULL");
}

SqliteConnection::~SqliteConnection() { sqlite3_close(db_); }

void SqliteConnection::fail(std::string_view what) const {
    // sqlite3_errmsg describes the latest call on the handle, so this must run before any other
    // SQLite call.
    throw std::runtime_error(name_ + ": " + std::string(what) + ": " + sqlite3_errmsg(db_));
}

void SqliteConnection::execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string why = error ? error : "failed";
        sqlite3_free(error);
        throw std::runtime_error(name_ + ": " + why);
    }
}

std::int64_t SqliteConnection::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

SqliteConnection::Statement::Statement(SqliteConnection& db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db.db_, sql, -1, &statement_, nullptr) != SQLITE_OK) db.fail("prepare");
}

SqliteConnection::Statement::~Statement() { sqlite3_finalize(statement_); }

SqliteConnection::Statement& SqliteConnection::Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go before step().
    if (sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        db_.fail("bind");
    return *this;
}

SqliteConnection::Statement& SqliteConnection::Statement::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) db_.fail("bind");
    return *this;
}

bool SqliteConnection::Statement::step() {
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    db_.fail("step");
}

std::int64_t SqliteConnection::Statement::integer(int column) const { return sqlite3_column_int64(statement_, column); }

std::string SqliteConnection::Statement::text(int column) const {
    const auto* p = sqlite3_column_text(statement_, column);
    // The byte count is read after the text call, which may convert the value, and it keeps
    // embedded zero bytes. NULL becomes an empty string.
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
             : std::string();
}

}  // namespace bv
