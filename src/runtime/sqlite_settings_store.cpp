/*
 * Keeps the game's settings and owed wins in one SQLite file that a single open store holds at a
 * time. Construction resolves the path, takes a file lock, checks the file through a read-only
 * connection, then opens it for writing, creates the tables and prepares the statements. Later
 * calls reuse those statements: each binds, steps and resets on the way out, so two calls must not
 * use the same statement at once. Key writes pass through write(), which moves the key's revision.
 * All successful changes report to wrote(), which counts a commit or marks the open transaction as
 * having written.
 */
#include "runtime/sqlite_settings_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "runtime/owner_only_folders.h"

namespace bv {

namespace {

namespace fs = std::filesystem;

// SQLITE_STATIC, spelled without the header's C cast: the bound text outlives the step.
const sqlite3_destructor_type kBoundTextOutlivesStep = nullptr;

// An empty string_view may carry a null pointer, which SQLite would bind as NULL.
const char* textData(std::string_view text) { return text.data() != nullptr ? text.data() : ""; }

std::string quoted(const fs::path& path) {
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on "'" + text + "'".
    std::string out = "'";
    out.append(path.native()).push_back('\'');
    return out;
}

[[noreturn]] void failToOpen(const fs::path& path, const std::string& reason) {
    throw std::runtime_error("Cannot open the settings store " + quoted(path) + ": " + reason);
}

// Narrows a file some other program left readable by others to owner-only; a file that is not
// there is fine (SQLite makes its -wal and -shm files with the mode of the main file).
void narrowToOwnerOnly(const fs::path& path, const fs::path& storePath) {
    // O_NOFOLLOW makes the open fail on a symbolic link, so the mode of a link's target is not
    // changed. Reading access is enough, because fchmod asks for ownership of the file, not for
    // write access.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    // Checking and changing go through one descriptor, so both concern the same file even if the
    // path is replaced in between. For example 0644 & 077 is 044, not zero, and the new mode is
    // 0644 & 0700 = 0600. A file already at 0600 is not touched.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 077U) != 0 &&
        ::fchmod(fd, info.st_mode & 0700U) != 0) {
        // Saved first because close() may overwrite errno before the message is built.
        const int reason = errno;
        ::close(fd);
        failToOpen(storePath, "cannot make " + quoted(path) + " owner-only: " + std::strerror(reason));
    }
    ::close(fd);
}


}  // namespace

// Finalizing a null statement does nothing, so a failed prepare needs no special case.
void SqliteSettingsStore::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteSettingsStore::SqliteSettingsStore(const fs::path& given, Folders folders) {
    if (given.empty()) throw std::runtime_error("Cannot open the settings store: the path is empty");
    // An absolute path is never read by SQLite as a URI or as ":memory:".
    std::error_code error;
    path_ = fs::absolute(given, error);
    if (error) failToOpen(given, error.message());
    // With another Folders value no folder is made, and a missing parent folder shows up as the
    // failing open in lock().
    if (std::string reason; folders == Folders::CreateOwnerOnly && !makeOwnerOnlyFolders(path_.parent_path(), reason))
        failToOpen(path_, reason);
    // A constructor that throws does not get its destructor run, so whatever lock() and open() had
    // acquired is given back here.
    try {
        // Must come before open(): it creates the file, which open() expects to exist, and it
        // keeps a second copy of the game out before SQLite reads anything.
        lock();
        open();
    } catch (...) {
        closeAll();
        throw;
    }
}

SqliteSettingsStore::~SqliteSettingsStore() { closeAll(); }

// Also works on a half-built store: null statements, a null connection and a descriptor of -1 are
// all passed over. Statements go first, since sqlite3_close_v2 keeps the connection alive while
// one of them is left. The lock descriptor goes last, because closing any descriptor of a file
// drops the process's fcntl locks on it, SQLite's included, and because another process must not
// get in while SQLite is still closing.
void SqliteSettingsStore::closeAll() {
    for (Statement* s : {&select_, &upsertInt_, &upsertText_, &selectAll_, &begin_, &commit_, &rollback_,
                         &insertOwed_, &deleteOwed_, &selectOwed_, &insertSetAside_, &selectSetAside_})
        s->reset();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    // Closing the descriptor releases the lock; SQLite's own locks are fcntl locks, which
    // flock does not touch.
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
}

// Creates the file with mode 0600 before SQLite sees it (SQLite would use 0644), narrows an
// existing one, and takes the store's lock on it for as long as the store is open.
void SqliteSettingsStore::lock() {
    // O_CLOEXEC keeps the descriptor out of programs started from this process; an inherited copy
    // would hold the lock after the store has closed.
    lockFd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd_ < 0) failToOpen(path_, std::strerror(errno));
    struct stat info {};
    if (::fstat(lockFd_, &info) != 0) failToOpen(path_, std::strerror(errno));
    if (!S_ISREG(info.st_mode)) failToOpen(path_, "it is not a regular file");
    // LOCK_NB gives an answer at once instead of waiting for the other copy to end. An flock
    // belongs to the opened descriptor, so a second store on the same file is refused even within
    // one process.
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            throw StoreInUse("The game is already running on the settings store " + quoted(path_) +
                             "; close that copy first");
        failToOpen(path_, std::string("cannot lock it: ") + std::strerror(errno));
    }
    // Done under the lock, and an existing file keeps its owner bits: 0664 becomes 0600. Unlike a
    // missing side file, a failure here stops the opening.
    if ((info.st_mode & 077U) != 0 && ::fchmod(lockFd_, info.st_mode & 0700U) != 0)
        failToOpen(path_, std::string("cannot make it owner-only: ") + std::strerror(errno));
    // The side files are handled before SQLite opens them, as closing a descriptor later would
    // drop the fcntl locks SQLite holds on the same file.
    narrowToOwnerOnly(path_.string() + "-wal", path_);
    narrowToOwnerOnly(path_.string() + "-shm", path_);
}

void SqliteSettingsStore::open() {
    // Before the first write: a damaged file or one of a newer layout is left as it is.
    const int version = checkIntact();
    // Without SQLITE_OPEN_CREATE SQLite cannot make the file itself with a wider mode; lock() has
    // already created it.
    const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    // SQLite normally hands back a connection even when opening fails, and it carries the detailed
    // message; without one, the text of the code has to do. The constructor's closeAll() closes
    // such a connection.
    if (rc != SQLITE_OK) failToOpen(path_, db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(db_, 1);
    // Another process holding the file waits for us a while instead of failing at once.
    sqlite3_busy_timeout(db_, 5000);

    if (version > kLayoutVersion)
        throw StoreFromNewerVersion("The settings store " + quoted(path_) + " was written by a newer version of the game "
                                    "(layout " + std::to_string(version) + "; this version knows up to " +
                                    std::to_string(kLayoutVersion) + "). It is left as it is: play it with that "
                                    "version, or move it aside to start afresh with this one");

    Statement journal = prepare("PRAGMA journal_mode = WAL");
    const int step = sqlite3_step(journal.get());
    const unsigned char* mode = step == SQLITE_ROW ? sqlite3_column_text(journal.get(), 0) : nullptr;
    if (mode == nullptr) failToOpen(path_, sqlite3_errmsg(db_));
    if (std::strcmp(reinterpret_cast<const char*>(mode), "wal") != 0)
        failToOpen(path_, std::string("the file system does not allow WAL mode (journal mode is ") +
                              reinterpret_cast<const char*>(mode) + ")");
    // The text behind `mode` belongs to this statement and must not be read after this point.
    journal.reset();

    // In WAL mode FULL syncs the log at each commit; with NORMAL the latest commits could be lost
    // in a power cut. The promise that a write is durable when the call returns rests on this.
    execute("PRAGMA synchronous = FULL");
    // The CHECK lets a row hold exactly one value: an int alone gives 0 <> 1 and passes, while
    // both or neither give equal sides and are refused.
    execute(
        "CREATE TABLE IF NOT EXISTS settings ("
        " key TEXT PRIMARY KEY NOT NULL,"
        " int_value INTEGER,"
        " text_value TEXT,"
        " CHECK ((int_value IS NULL) <> (text_value IS NULL))"
        ") WITHOUT ROWID");

    // SQLite looks tables up while preparing, so each statement comes after the CREATE TABLE it
    // depends on. getInt() reads column 0 of this one and getString() column 1.
    select_ = prepare("SELECT int_value, text_value FROM settings WHERE key = ?1");
    // Clears the other column in the same statement, so a key can change type without breaking the
    // CHECK: a row (NULL, 'abc') set to 5 becomes (5, NULL).
    upsertInt_ = prepare(
        "INSERT INTO settings (key, int_value, text_value) VALUES (?1, ?2, NULL)"
        " ON CONFLICT (key) DO UPDATE SET int_value = excluded.int_value, text_value = NULL");
    upsertText_ = prepare(
        "INSERT INTO settings (key, int_value, text_value) VALUES (?1, NULL, ?2)"
        " ON CONFLICT (key) DO UPDATE SET int_value = NULL, text_value = excluded.text_value");
    selectAll_ = prepare("SELECT key, int_value, text_value FROM settings ORDER BY key");

    // AUTOINCREMENT: an id is never given twice, so a late clear cannot hit a newer record.
    execute(
        "CREATE TABLE IF NOT EXISTS owed_wins ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " source TEXT NOT NULL,"
        " amount REAL NOT NULL"
        ")");
    insertOwed_ = prepare("INSERT INTO owed_wins (source, amount) VALUES (?1, ?2)");
    deleteOwed_ = prepare("DELETE FROM owed_wins WHERE id = ?1");
    selectOwed_ = prepare("SELECT id, source, amount FROM owed_wins ORDER BY id");
    // No AUTOINCREMENT here, as a record brings its id along from owed_wins.
    execute(
        "CREATE TABLE IF NOT EXISTS set_aside_wins ("
        " id INTEGER PRIMARY KEY,"
        " source TEXT NOT NULL,"
        " amount REAL NOT NULL"
        ")");
    // The copy is made inside SQLite, so the amount is carried over unchanged. An id that is not
    // in owed_wins selects no row, which inserts nothing and still succeeds.
    insertSetAside_ = prepare(
        "INSERT OR REPLACE INTO set_aside_wins (id, source, amount)"
        " SELECT id, source, amount FROM owed_wins WHERE id = ?1");
    selectSetAside_ = prepare("SELECT id, source, amount FROM set_aside_wins ORDER BY id");
    // Stamped after the tables exist: if the process dies before this, the file keeps its lower
    // number, and the next start repeats the CREATE TABLE IF NOT EXISTS statements without harm.
    if (version < kLayoutVersion) execute(("PRAGMA user_version = " + std::to_string(kLayoutVersion)).c_str());
    begin_ = prepare("BEGIN IMMEDIATE");
    commit_ = prepare("COMMIT");
    rollback_ = prepare("ROLLBACK");
}

// Returns the layout number of a sound file and throws StoreDamaged for a damaged one. The empty
// file that lock() has just created passes as sound, with layout 0.
int SqliteSettingsStore::checkIntact() const {
    // Through a read-only connection of its own: it never writes the file, not even by
    // folding a journal left by a killed run into a damaged file when it closes.
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // Owns the connection before the result is looked at, since a failed open can leave one to
    // close.
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
    if (opened != SQLITE_OK) failToOpen(path_, raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(opened));
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, 5000);
    // A few problems are enough to say what is wrong; a badly damaged file could list thousands.
    std::string problems;
    // Runs one query and hands each row to `row`. Damage is added to `problems` and gives false;
    // any other error, such as a lock that does not clear or a failed read, is thrown as a failure
    // to open, so that a sound file is not reported as damaged.
    const auto query = [&](const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(raw, sql, -1, &statement, nullptr);
        const Statement owned(statement);
        // Starts only if preparing succeeded and goes on while rows come. A failed prepare falls
        // through to the error handling with its own code.
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            rc = sqlite3_step(statement);
            if (rc == SQLITE_ROW) row(statement);
        }
        if (rc == SQLITE_DONE) return true;
        // The low byte of an extended code is its primary code: 267, a special case of
        // SQLITE_CORRUPT, gives 267 & 0xFF = 11, which is SQLITE_CORRUPT.
        const int code = sqlite3_extended_errcode(raw) & 0xFF;
        if (code != SQLITE_CORRUPT && code != SQLITE_NOTADB) failToOpen(path_, sqlite3_errmsg(raw));
        problems += (problems.empty() ? "" : "; ") + std::string(sqlite3_errmsg(raw));
        return false;
    };
    // A sound file gives the single row "ok", a damaged one a row for each problem, up to five.
    // The result of the call is not needed, because `problems` tells the outcome.
    query("PRAGMA integrity_check(5)", [&](sqlite3_stmt* statement) {
        const auto* line = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const std::string text = line != nullptr ? line : "(no text)";
        if (text != "ok") problems += (problems.empty() ? "" : "; ") + text;
    });
    int version = 0;
    if (problems.empty())
        query("PRAGMA user_version", [&](sqlite3_stmt* statement) { version = sqlite3_column_int(statement, 0); });
    if (!problems.empty())
        throw StoreDamaged("The settings store " + quoted(path_) + " is damaged; SQLite reports: " + problems +
                           ". It is left as it is: move it aside to start afresh, or recover what still reads "
                           "(README, \"A damaged store\")");
    return version;
}

void SqliteSettingsStore::execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // Copied into a string before sqlite3_free releases the message.
        const std::string reason = message != nullptr ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        failToOpen(path_, reason);
    }
}

// The persistent flag tells SQLite that the statement will be kept and reused for long. On failure
// SQLite leaves the pointer null, so there is nothing to release.
SqliteSettingsStore::Statement SqliteSettingsStore::prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
        failToOpen(path_, sqlite3_errmsg(db_));
    return Statement(statement);
}

// Reads the connection's latest error, so call it before anything else uses the connection. The
// resets done by ResetOnExit come later, while the exception unwinds. It throws Failure, where
// errors during opening go through failToOpen().
void SqliteSettingsStore::fail(std::string_view what) const {
    throw Failure("Settings store " + quoted(path_) + ": " + std::string(what) + " failed: " + sqlite3_errmsg(db_));
}

// The key is not copied: its memory must stay valid until the statement has been stepped. A reset
// keeps old bindings, so every use has to bind again before it steps. The length is passed along,
// so the view needs no terminating zero.
void SqliteSettingsStore::bindKey(sqlite3_stmt* statement, std::string_view key) const {
    if (sqlite3_bind_text64(statement, 1, textData(key), key.size(), kBoundTextOutlivesStep, SQLITE_UTF8) !=
        SQLITE_OK)
        fail("binding a key");
}

namespace {
// Resets a statement on every way out, which also ends the read transaction of a query.
class ResetOnExit {
public:
    // Create it before binding, so that a failed bind is covered too. Without the reset, the next
    // bind on the same statement would be refused as misuse.
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    ~ResetOnExit() { sqlite3_reset(statement_); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* statement_;
};

// The type is checked first because SQLite converts on request and would read the text 'abc' as 0.
// A number outside int gives nothing instead of wrapping: 3000000000 makes getInt() return its
// default.
std::optional<int> intColumn(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 value = sqlite3_column_int64(statement, column);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<std::string> textColumn(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) != SQLITE_TEXT) return std::nullopt;
    const unsigned char* text = sqlite3_column_text(statement, column);
    // Asked for after the text, since fetching the text may convert the value and change its size.
    // Using the size keeps zero bytes inside the text.
    const int bytes = sqlite3_column_bytes(statement, column);
    if (text == nullptr) return std::string();
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}
// Whatever the column holds, as the nearest Value: another program may have written a
// 64-bit number, a real number or bytes (read as text) where the game writes an int or a text.
SettingsStore::Value anyColumn(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            // A number that fits is given as int, a larger one as a 64-bit value: 5 is listed as
            // int, 3000000000 as std::int64_t.
            if (std::optional<int> number = intColumn(statement, column)) return *number;
            return std::int64_t{sqlite3_column_int64(statement, column)};
        case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
        case SQLITE_NULL: return std::string();
        default: {
            const void* bytes = sqlite3_column_blob(statement, column);
            const int size = sqlite3_column_bytes(statement, column);
            // SQLite gives a null pointer for a blob of length zero.
            if (bytes == nullptr) return std::string();
            return std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
        }
    }
}
}  // namespace

// An absent key ends the query without a row. A key holding a text has NULL in column 0, which
// intColumn() turns down, so both cases give the default while a real read error throws.
int SqliteSettingsStore::getInt(std::string_view key, int fallback) const {
    sqlite3_stmt* statement = select_.get();
    const ResetOnExit reset{statement};
    bindKey(statement, key);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return fallback;
    if (rc != SQLITE_ROW) fail("reading a key");
    return intColumn(statement, 0).value_or(fallback);
}

// Mirrors getInt() on column 1, where a key holding an int has NULL. A stored empty text is a
// value and is returned as such, not replaced by the default.
std::string SqliteSettingsStore::getString(std::string_view key, std::string_view fallback) const {
    sqlite3_stmt* statement = select_.get();
    const ResetOnExit reset{statement};
    bindKey(statement, key);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return std::string(fallback);
    if (rc != SQLITE_ROW) fail("reading a key");
    std::optional<std::string> text = textColumn(statement, 1);
    return text.has_value() ? std::move(*text) : std::string(fallback);
}

// Expects a statement with its key and value bound; the caller resets it.
void SqliteSettingsStore::write(sqlite3_stmt* statement, std::string_view key) {
    // Moved first: a write that fails may still have changed the key.
    auto it = revisions_.find(key);
    if (it == revisions_.end()) it = revisions_.emplace(std::string(key), 0).first;
    // All keys draw from one counter, so a number is not given twice: writing a, b, a gives 1, 2,
    // 3, and a reader that saw 1 for a now sees 3.
    it->second = ++lastRevision_;
    // Outside an explicit transaction each statement commits on its own.
    if (sqlite3_step(statement) != SQLITE_DONE) fail("writing the key '" + std::string(key) + "'");
    wrote();
}

// Call it after a change has succeeded. Three writes on their own add three commits; the same
// three inside a transaction only set the flag, and transaction() adds one.
void SqliteSettingsStore::wrote() {
    if (transactionDepth_ > 0) transactionWrote_ = true;
    else ++commits_;
}

void SqliteSettingsStore::step(sqlite3_stmt* statement, std::string_view what) {
    const ResetOnExit reset{statement};
    if (sqlite3_step(statement) != SQLITE_DONE) fail(what);
}

void SqliteSettingsStore::setInt(std::string_view key, int value) {
    sqlite3_stmt* statement = upsertInt_.get();
    const ResetOnExit reset{statement};
    bindKey(statement, key);
    if (sqlite3_bind_int64(statement, 2, value) != SQLITE_OK) fail("binding a value");
    write(statement, key);
}

void SqliteSettingsStore::setString(std::string_view key, std::string_view value) {
    sqlite3_stmt* statement = upsertText_.get();
    const ResetOnExit reset{statement};
    bindKey(statement, key);
    // An empty text must be bound as text, not NULL, because a row with NULL in both columns fails
    // the table's CHECK.
    if (sqlite3_bind_text64(statement, 2, textData(value), value.size(), kBoundTextOutlivesStep, SQLITE_UTF8) !=
        SQLITE_OK)
        fail("binding a value");
    write(statement, key);
}

// An undo counts as a change of every key. If a was written at 3 and a transaction was undone at
// 5, a reports 5, as does a key not written so far; the next write of a gives 6.
std::uint64_t SqliteSettingsStore::revision(std::string_view key) const {
    const auto it = revisions_.find(key);
    return std::max(it == revisions_.end() ? 0 : it->second, undoneAt_);
}

std::vector<SettingsStore::Entry> SqliteSettingsStore::entries() const {
    sqlite3_stmt* statement = selectAll_.get();
    const ResetOnExit reset{statement};
    std::vector<Entry> out;
    for (;;) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) fail("listing the keys");
        std::optional<std::string> key = textColumn(statement, 0);
        if (!key.has_value()) continue;
        // The CHECK leaves one of the two columns filled, so if the int column is NULL the value
        // is in the text column.
        const int column = sqlite3_column_type(statement, 1) != SQLITE_NULL ? 1 : 2;
        out.push_back({std::move(*key), anyColumn(statement, column)});
    }
    return out;
}

void SqliteSettingsStore::transaction(const std::function<void()>& change) {
    // A nested call has no savepoint of its own: an exception undoes writes only when it leaves
    // the outermost call, and then it undoes all of them.
    if (transactionDepth_ > 0) {
        change();
        return;
    }
    // IMMEDIATE takes the write lock before the first read, so no other connection can write
    // between this transaction's reads and its writes.
    step(begin_.get(), "starting a transaction");
    // Raised only after BEGIN has succeeded, so a failed start leaves the store outside a
    // transaction.
    ++transactionDepth_;
    transactionWrote_ = false;
    try {
        change();
        // Inside the try, so that a failed COMMIT is rolled back like a failed change.
        step(commit_.get(), "committing a transaction");
        if (transactionWrote_) ++commits_;
    } catch (...) {
        --transactionDepth_;
        // Readers may have decoded values during the transaction that are now gone. Taking a
        // number above all earlier ones makes every key look changed, without a list of the keys
        // written.
        undoneAt_ = ++lastRevision_;
        // A failed COMMIT may already have ended the transaction; then there is nothing to undo.
        if (sqlite3_get_autocommit(db_) == 0) {
            // Stepped directly, because step() would throw on failure and replace the exception
            // being passed on.
            sqlite3_step(rollback_.get());
            sqlite3_reset(rollback_.get());
        }
        throw;
    }
    --transactionDepth_;
}

std::int64_t SqliteSettingsStore::recordOwed(std::string_view source, double amount) {
    // Zero is accepted. NaN has to be stopped here, since SQLite stores it as NULL, which the
    // amount column refuses.
    if (!std::isfinite(amount) || amount < 0) throw std::invalid_argument("An owed amount must be finite and not below 0");
    sqlite3_stmt* statement = insertOwed_.get();
    const ResetOnExit reset{statement};
    if (sqlite3_bind_text64(statement, 1, textData(source), source.size(), kBoundTextOutlivesStep, SQLITE_UTF8) !=
            SQLITE_OK ||
        sqlite3_bind_double(statement, 2, amount) != SQLITE_OK)
        fail("binding an owed win");
    if (sqlite3_step(statement) != SQLITE_DONE) fail("recording an owed win");
    wrote();
    // Still the id of this insert, as no other insert has run on the connection since.
    return sqlite3_last_insert_rowid(db_);
}

void SqliteSettingsStore::clearOwed(std::int64_t id) {
    sqlite3_stmt* statement = deleteOwed_.get();
    const ResetOnExit reset{statement};
    if (sqlite3_bind_int64(statement, 1, id) != SQLITE_OK) fail("binding an owed win");
    if (sqlite3_step(statement) != SQLITE_DONE) fail("clearing an owed win");
    // An unknown id deletes nothing and so counts as no commit. The count belongs to the latest
    // change on the connection, so it is read straight after the step.
    if (sqlite3_changes(db_) > 0) wrote();
}

void SqliteSettingsStore::setAsideOwed(std::int64_t id) {
    // Copy and removal land together, so a crash cannot leave the record in both tables or in
    // neither. The copy does not report to wrote(); clearOwed() does that when it removes the
    // record, so an unknown id counts no commit.
    transaction([&] {
        sqlite3_stmt* statement = insertSetAside_.get();
        const ResetOnExit reset{statement};
        if (sqlite3_bind_int64(statement, 1, id) != SQLITE_OK) fail("binding an owed win");
        if (sqlite3_step(statement) != SQLITE_DONE) fail("setting an owed win aside");
        clearOwed(id);
    });
}

std::vector<SettingsStore::OwedRecord> SqliteSettingsStore::owedWins() const { return readOwed(selectOwed_.get()); }

std::vector<SettingsStore::OwedRecord> SqliteSettingsStore::setAsideWins() const {
    return readOwed(selectSetAside_.get());
}

// Serves both lists, whose queries give id, source and amount in this order.
std::vector<SettingsStore::OwedRecord> SqliteSettingsStore::readOwed(sqlite3_stmt* statement) const {
    const ResetOnExit reset{statement};
    std::vector<OwedRecord> out;
    for (;;) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) fail("listing owed wins");
        // The type is checked because SQLite would read an amount that is not a number, such as
        // the text 'abc', as 0.
        const int type = sqlite3_column_type(statement, 2);
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) continue;
        const double amount = sqlite3_column_double(statement, 2);
        // The same range that recordOwed() accepts, so callers can add the amounts up without
        // meeting NaN, infinity or a negative one.
        if (!std::isfinite(amount) || amount < 0) continue;
        std::optional<std::string> source = textColumn(statement, 1);
        out.push_back({sqlite3_column_int64(statement, 0), source.value_or(""), amount});
    }
    return out;
}

}  // namespace bv
