/*
 * Holds two settings store backends to one contract, then checks what concerns the SQLite file
 * alone. The typed suite runs its tests against a fresh MemorySettingsStore and a fresh
 * SqliteSettingsStore, reaching both through the SettingsStore interface. The SqliteStoreFile
 * suite shares one path per test: a store writes there and closes, a raw SQLite connection or a
 * byte edit may alter the file, and a new store opens it. That order matters, because a second
 * store on a file still held by the first is refused.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "runtime/memory_settings_store.h"
#include "runtime/sqlite_settings_store.h"
#include "support/temp_folder.h"

namespace bv {
namespace {

namespace fs = std::filesystem;

using TempDir = test::TempFolder;

// Returns only the nine permission bits, without the file type. A path that cannot be read by stat
// gives 0, so comparing the result with 0600 also proves that the file exists.
unsigned modeOf(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 0777U;
}

// Turns the listing into a map so that a test can compare keys and values without depending on
// their order. If a key were listed twice, emplace would keep the first, so this cannot reveal
// duplicates.
std::map<std::string, SettingsStore::Value> asMap(const SettingsStore& store) {
    std::map<std::string, SettingsStore::Value> out;
    for (const SettingsStore::Entry& entry : store.entries()) out.emplace(entry.key, entry.value);
    return out;
}

// --- both backends, one contract --------------------------------------------------------

struct MemoryBackend {
    std::unique_ptr<SettingsStore> open() { return std::make_unique<MemorySettingsStore>(); }
};

// Owns the folder as well as the path to the store in it, so the backend object has to outlive the
// store it opened.
struct SqliteBackend {
    TempDir dir;
    std::unique_ptr<SettingsStore> open() {
        return std::make_unique<SqliteSettingsStore>(dir.path() / "store.sqlite3");
    }
};

// Because the base depends on the Backend parameter, the typed tests must reach the store as
// this->owned; a plain owned would not be looked up in the fixture.
template <class Backend>
class SettingsStoreContract : public ::testing::Test {
protected:
    Backend backend;
    // Declared after backend on purpose of order: members are built top down and destroyed bottom
    // up, so the store closes before the SQLite backend removes its folder. Swapping the two would
    // call open() on an unbuilt backend.
    std::unique_ptr<SettingsStore> owned = backend.open();
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
class BackendNames {
public:
    // GoogleTest calls this with the type's index, which is not needed here. Whatever is not
    // MemoryBackend is named Sqlite, so a third backend would need a branch of its own.
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, MemoryBackend> ? "Memory" : "Sqlite";
    }
};
TYPED_TEST_SUITE(SettingsStoreContract, Backends, BackendNames);

// Covers both the built-in fallbacks (0 and the empty text) and a caller's own. The final check
// shows that reading an absent key does not create it.
TYPED_TEST(SettingsStoreContract, AbsentKeyReadsAsTheFallback) {
    SettingsStore& store = *this->owned;
    EXPECT_EQ(store.getInt("levelNumber"), 0);
    EXPECT_EQ(store.getInt("levelNumber", 7), 7);
    EXPECT_EQ(store.getString("soundStatus"), "");
    EXPECT_EQ(store.getString("soundStatus", "noStatus"), "noStatus");
    EXPECT_TRUE(store.entries().empty());
}

// The same key is overwritten on each round, and the fallback 12345 is not among the values, so a
// lost write cannot pass as a correct read.
TYPED_TEST(SettingsStoreContract, IntsRoundTripAcrossTheWholeRange) {
    SettingsStore& store = *this->owned;
    for (const int value : {0, 1, -1, 50000, INT_MAX, INT_MIN}) {
        store.setInt("n", value);
        EXPECT_EQ(store.getInt("n", 12345), value);
    }
}

TYPED_TEST(SettingsStoreContract, TextsRoundTripByteForByte) {
    SettingsStore& store = *this->owned;
    const std::string megabyte = [] {
        std::string text(std::size_t{1} << 20, 'x');
        // Puts a digit at every seventh byte so that the text is not uniform: offsets 0, 7, 14 and
        // 21 receive '0', '7', '4' and '1'. A shifted or repeated chunk is then likely to show up
        // in the comparison.
        for (std::size_t i = 0; i < text.size(); i += 7) text[i] = static_cast<char>('0' + i % 10);
        return text;
    }();
    // The nul text needs its explicit length of 3, since building it from the literal alone would
    // stop after "a". The empty text must come back as empty and not as "fallback": a stored empty
    // value is different from an absent key.
    const std::string values[] = {"", "0", "50000", "on", "Grüße ✓", std::string("a\0b", 3), "'; --", megabyte};
    for (const std::string& value : values) {
        store.setString("t", value);
        EXPECT_EQ(store.getString("t", "fallback"), value) << "length " << value.size();
    }
}

// Reads do not convert in either direction: 42 is not handed out as "42", and "123" is not parsed
// into a number.
TYPED_TEST(SettingsStoreContract, AKeyOfTheOtherTypeReadsAsTheFallback) {
    SettingsStore& store = *this->owned;
    store.setInt("number", 42);
    store.setString("text", "123");
    EXPECT_EQ(store.getString("number", "none"), "none");
    EXPECT_EQ(store.getInt("text", -1), -1);  // a numeric text is still a text
}

// A key has one value of one type. After each switch the old type reads as the fallback, and the
// single entry at the end shows that no leftover of the other type is kept beside it.
TYPED_TEST(SettingsStoreContract, AWriteOfTheOtherTypeReplacesValueAndType) {
    SettingsStore& store = *this->owned;
    store.setString("k", "hello");
    store.setInt("k", 5);
    EXPECT_EQ(store.getInt("k"), 5);
    EXPECT_EQ(store.getString("k", "gone"), "gone");
    store.setString("k", "back");
    EXPECT_EQ(store.getInt("k", -1), -1);
    EXPECT_EQ(store.getString("k"), "back");
    EXPECT_EQ(store.entries().size(), 1U);
}

TYPED_TEST(SettingsStoreContract, KeysWithQuotesAndSqlAreJustKeys) {
    SettingsStore& store = *this->owned;
    // Besides quotes and SQL, the list has "a%" and "a_", which would match "ab" if keys were
    // compared as patterns, a text shaped like a bound parameter, the empty key, and a key whose
    // nul byte must not cut it short.
    const std::string keys[] = {"'; DROP TABLE settings; --",
                                "\" OR 1=1 --",
                                "a%",
                                "a_",
                                "ab",
                                "key with spaces",
                                "",
                                std::string("nul\0inside", 10),
                                "?1",
                                "Robert'); --"};
    // Each key's value is its position, so a key that reached another key's row shows up.
    int n = 0;
    for (const std::string& key : keys) store.setInt(key, n++);
    store.setString("plain", "intact");

    n = 0;
    // The stored values run from 0 to 9, so the fallback -1 marks a missing key, and a wrong
    // number points at the key whose row was hit instead.
    for (const std::string& key : keys) EXPECT_EQ(store.getInt(key, -1), n++) << key;
    EXPECT_EQ(store.getString("plain"), "intact");
    // Ten listed keys plus "plain" make eleven entries; a smaller count would mean that two keys
    // had merged.
    EXPECT_EQ(store.entries().size(), std::size(keys) + 1);
}

// Byte order puts digits before capitals and capitals before small letters, so "Zeta" comes ahead
// of "balance". A key that is a prefix of another comes first, as "balance" does before
// "balanceDouble".
TYPED_TEST(SettingsStoreContract, EntriesAreSortedByKeyBytes) {
    SettingsStore& store = *this->owned;
    for (const char* key : {"soundStatus", "balanceDouble", "10Million", "balance", "Zeta", "diamond"})
        store.setString(key, key);
    store.setInt("levelNumber", 3);

    const std::vector<SettingsStore::Entry> entries = store.entries();
    std::vector<std::string> order;
    for (const auto& entry : entries) order.push_back(entry.key);
    EXPECT_EQ(order, (std::vector<std::string>{"10Million", "Zeta", "balance", "balanceDouble", "diamond",
                                                "levelNumber", "soundStatus"}));
    // Index 5 is levelNumber, the only int among texts, so this also shows that the listing keeps
    // the type of the value.
    EXPECT_EQ(entries[5].value, SettingsStore::Value{3});
    EXPECT_EQ(entries[0].value, SettingsStore::Value{std::string("10Million")});
}

// Commits a transaction with a nested one inside, then makes a second one throw and checks that
// settings and owed records both return to their earlier state. The exception itself must still
// reach the caller.
TYPED_TEST(SettingsStoreContract, ATransactionLandsWholeOrNotAtAll) {
    SettingsStore& store = *this->owned;
    store.setInt("diamond", 1);
    store.transaction([&] {
        // Reads inside a transaction must see the current value: 1 is read and 2 is written.
        store.setInt("diamond", store.getInt("diamond") + 1);
        store.transaction([&] { store.setString("balanceDouble", "10"); });  // joins the outer one
    });
    EXPECT_EQ(store.getInt("diamond"), 2);
    EXPECT_EQ(store.getString("balanceDouble"), "10");
    // Recorded before the failing transaction, so the clearOwed inside has something real to undo:
    // this record must return with the same id and amount, while the "wheel" one must vanish.
    const std::int64_t owed = store.recordOwed("spin", 5);
    EXPECT_THROW(store.transaction([&] {
        store.setInt("diamond", 99);
        store.setInt("diamond", 100);  // a second write undoes to the value before the first
        store.setString("new", "x");
        store.setString("new", "y");
        store.clearOwed(owed);
        store.recordOwed("wheel", 50);
        throw std::runtime_error("the change fails");
    }),
                 std::runtime_error);
    EXPECT_EQ(store.getInt("diamond"), 2);
    EXPECT_EQ(store.getString("new", "absent"), "absent");
    EXPECT_EQ(store.owedWins(), (std::vector<SettingsStore::OwedRecord>{{owed, "spin", 5}}));
    // The store is usable after a failed transaction.
    store.transaction([&] { store.setInt("diamond", 3); });
    EXPECT_EQ(store.getInt("diamond"), 3);
}

// Shows the three starting points of an append: an absent key, a text and an int. The failing
// transaction then mixes an append with an overwrite of the same key, so the undo must go back
// past both to "3,10", and must make "fresh" absent again.
TYPED_TEST(SettingsStoreContract, AnAppendExtendsATextOrStartsOne) {
    SettingsStore& store = *this->owned;
    store.appendString("ladder", "3");  // absent: written as the suffix
    store.appendString("ladder", ",10");
    EXPECT_EQ(store.getString("ladder"), "3,10");
    store.setInt("n", 4);
    store.appendString("n", "x");  // an int is replaced by the text
    EXPECT_EQ(store.getString("n"), "x");
    store.setString("ladder", "3,10");
    EXPECT_THROW(store.transaction([&] {
        store.appendString("ladder", ",50");
        store.setString("ladder", "gone");
        store.appendString("fresh", "1");
        throw std::runtime_error("the change fails");
    }),
                 std::runtime_error);
    EXPECT_EQ(store.getString("ladder"), "3,10");
    EXPECT_EQ(store.getString("fresh", "absent"), "absent");
}

TYPED_TEST(SettingsStoreContract, TheRevisionMovesWithEveryWriteOfItsKeyAndEveryUndo) {
    SettingsStore& store = *this->owned;
    // A key that was never written has a revision too, and its first write must move away from it.
    const std::uint64_t absent = store.revision("ladder");
    store.setString("ladder", "3");
    const std::uint64_t written = store.revision("ladder");
    EXPECT_NE(written, absent);
    store.setInt("other", 1);
    (void)store.getString("ladder");
    EXPECT_EQ(store.revision("ladder"), written) << "other keys and reads leave it";
    // Each action has to change the revision of "ladder". The last one throws from a transaction
    // that wrote nothing, so an undo counts even when it did not touch the key; a caller comparing
    // revisions may therefore reread needlessly but will not miss a change.
    for (auto write : std::initializer_list<std::function<void()>>{
             [&] { store.setString("ladder", "3"); },  // even the same text
             [&] { store.appendString("ladder", ",10"); }, [&] { store.setInt("ladder", 5); },
             [&] {
                 try {
                     store.transaction([&] { throw std::runtime_error("undone"); });
                 } catch (const std::runtime_error&) {
                 }
             }}) {
        const std::uint64_t before = store.revision("ladder");
        write();
        // Only a difference is required, not an increase, so callers should compare revisions for
        // equality and not for order.
        EXPECT_NE(store.revision("ladder"), before);
    }
}

// Records come back in the order they were made, and removing the middle one leaves the other two
// in place with their ids. No id is 0, as the check on the first one requires.
TYPED_TEST(SettingsStoreContract, OwedWinsListOldestFirstUntilCleared) {
    SettingsStore& store = *this->owned;
    EXPECT_TRUE(store.owedWins().empty());
    const std::int64_t a = store.recordOwed("spin", 9);
    const std::int64_t b = store.recordOwed("wheel", 50000);
    const std::int64_t c = store.recordOwed("level", 200);
    EXPECT_NE(a, 0);
    store.clearOwed(b);
    store.clearOwed(b);        // twice is fine
    store.clearOwed(a + 1000);  // as is an id never given
    EXPECT_EQ(store.owedWins(), (std::vector<SettingsStore::OwedRecord>{{a, "spin", 9}, {c, "level", 200}}));
}

// Setting a record aside moves it from owedWins() to setAsideWins() with its id and amount
// unchanged. An undone transaction moves it back, leaving what was set aside earlier where it was.
TYPED_TEST(SettingsStoreContract, ARecordSetAsideLeavesTheOwedOnesAndComesBackWithAnUndo) {
    SettingsStore& store = *this->owned;
    const std::int64_t a = store.recordOwed("spin", 9);
    // An amount close to the largest double must survive exactly, so it cannot pass through an
    // integer or a rounded text on the way.
    const std::int64_t b = store.recordOwed("wheel", 1e308);
    store.setAsideOwed(b);
    store.setAsideOwed(a + 1000);  // an id never given is ignored
    EXPECT_EQ(store.owedWins(), (std::vector<SettingsStore::OwedRecord>{{a, "spin", 9}}));
    EXPECT_EQ(store.setAsideWins(), (std::vector<SettingsStore::OwedRecord>{{b, "wheel", 1e308}}));
    EXPECT_THROW(store.transaction([&] {
        store.setAsideOwed(a);
        throw std::runtime_error("undo");
    }),
                 std::runtime_error);
    EXPECT_EQ(store.owedWins(), (std::vector<SettingsStore::OwedRecord>{{a, "spin", 9}}));
    EXPECT_EQ(store.setAsideWins(), (std::vector<SettingsStore::OwedRecord>{{b, "wheel", 1e308}}));
}

TYPED_TEST(SettingsStoreContract, CommitsCountWhatReachesTheDiskOnceEach) {
    SettingsStore& store = *this->owned;
    const std::int64_t kept = store.recordOwed("spin", 3);
    // Read after the record above was made, so that its own commit is not counted against the
    // first case.
    const std::uint64_t start = store.commits();
    struct Case {
        const char* what;
        std::function<void()> change;
        std::uint64_t commits;
    };
    // The cases run in order on one store and build on each other: the record "kept" must still be
    // owed when it is set aside near the end. A commit is counted for a change that lands, not for
    // a call, so a nested transaction adds none, and neither does a change that finds nothing to
    // do.
    const std::vector<Case> cases{
        {"a write on its own", [&] { store.setInt("diamond", 2); }, 1},
        {"an owed record on its own", [&] { (void)store.recordOwed("spin", 9); }, 1},
        {"a transaction of many writes",
         [&] {
             store.transaction([&] {
                 store.setString("balanceDouble", "10");
                 store.setInt("diamond", 3);
                 store.transaction([&] { store.clearOwed(store.recordOwed("wheel", 5)); });
                 store.appendString("ladder", "3");
             });
         },
         1},
        {"a transaction that only reads", [&] { store.transaction([&] { (void)store.getInt("diamond"); }); }, 0},
        {"clearing a record that is not there", [&] { store.clearOwed(kept + 1000); }, 0},
        {"an undone transaction",
         [&] {
             try {
                 store.transaction([&] {
                     store.setInt("diamond", 9);
                     throw std::runtime_error("undone");
                 });
             } catch (const std::runtime_error&) {
             }
         },
         0},
        {"setting a record aside", [&] { store.setAsideOwed(kept); }, 1},
        {"reads", [&] { (void)store.getString("balanceDouble"), (void)store.owedWins(), (void)store.entries(); }, 0},
    };
    std::uint64_t before = start;
    for (const Case& c : cases) {
        c.change();
        // Measures one case at a time: the count is compared with the one left by the previous
        // case, not with the start.
        EXPECT_EQ(store.commits() - before, c.commits) << c.what;
        before = store.commits();
    }
}

// --- the SQLite file ----------------------------------------------------------------------

class SqliteStoreFile : public ::testing::Test {
protected:
    TempDir dir;
    // Initialised from dir, which must therefore stay declared above it. The file itself does not
    // exist until a test opens it.
    fs::path file = dir.path() / "store.sqlite3";

    // Runs SQL on the file through a connection of its own (another program's view).
    void rawSql(const std::string& sql) const {
        sqlite3* db = nullptr;
        // A fatal assertion leaves only this helper; the calling test records the failure and
        // carries on.
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        // The message is copied because SQLite owns the buffer, which is released on the next
        // line. The result is checked only after the close, so that a failed statement does not
        // leave the connection open.
        const std::string message = error != nullptr ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message;
    }
    // Asks through a separate connection, which works because WAL mode is stored in the database
    // file. The text is copied before the statement is finalized, as the pointer is not valid
    // afterwards; with no row the result is empty.
    std::string journalMode() const {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr);
        std::string mode;
        if (sqlite3_step(statement) == SQLITE_ROW)
            mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return mode;
    }
};

// The inner scope ends the first store before the second opens. The key "changed" checks that the
// last type written is what reaches the disk.
TEST_F(SqliteStoreFile, ValuesSurviveReopening) {
    {
        SqliteSettingsStore store(file);
        store.setString("balanceDouble", "1234567");
        store.setInt("levelNumber", 12);
        store.setInt("changed", 1);
        store.setString("changed", "now text");
    }
    SqliteSettingsStore reopened(file);
    EXPECT_EQ(reopened.getString("balanceDouble"), "1234567");
    EXPECT_EQ(reopened.getInt("levelNumber"), 12);
    EXPECT_EQ(reopened.getString("changed"), "now text");
    EXPECT_EQ(reopened.getInt("changed", -1), -1);
}

TEST_F(SqliteStoreFile, OneGamePerStoreFile) {
    auto first = std::make_unique<SqliteSettingsStore>(file);
    first->setInt("diamond", 4);
    try {
        SqliteSettingsStore second(file);
        ADD_FAILURE() << "a second store opened the same file";
    } catch (const SqliteSettingsStore::StoreInUse& refused) {
        EXPECT_NE(std::string(refused.what()).find("already running"), std::string::npos) << refused.what();
        EXPECT_NE(std::string(refused.what()).find(file.string()), std::string::npos) << refused.what();
    }
    // Another process is refused just the same.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must leave through _exit: it carries a copy of the parent's open store and test
    // state, and an ordinary return would run their destructors and the remaining tests. Only
    // StoreInUse gives 7; opening the file or another exception gives 0, which the parent rejects.
    if (child == 0) {
        try {
            SqliteSettingsStore other(file);
        } catch (const SqliteSettingsStore::StoreInUse&) {
            ::_exit(7);
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7) << status;
    // Other files are unaffected, and the file is free again once the first store closes.
    EXPECT_NO_THROW(SqliteSettingsStore(dir.path() / "other.sqlite3"));
    // Closing the first store releases the file, so the next line can open it again and still find
    // the 4.
    first.reset();
    EXPECT_EQ(SqliteSettingsStore(file).getInt("diamond"), 4);
}

// The transaction must hold the write lock from before its first read. Here it reads 1, the other
// connection's attempt to write 100 fails, and 2 is stored; if the lock came only with the first
// write, that attempt would succeed after the read.
TEST_F(SqliteStoreFile, NoWriterComesBetweenATransactionsReadAndItsWrite) {
    SqliteSettingsStore store(file);
    store.setInt("diamond", 1);
    // Another program's connection that does not wait for locks.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    const auto otherWrites = [&] {
        return sqlite3_exec(other, "UPDATE settings SET int_value = 100 WHERE key = 'diamond'", nullptr, nullptr,
                            nullptr);
    };
    int during = SQLITE_OK;
    store.transaction([&] {
        const int read = store.getInt("diamond");
        during = otherWrites();
        store.setInt("diamond", read + 1);
    });
    EXPECT_EQ(during, SQLITE_BUSY);
    EXPECT_EQ(store.getInt("diamond"), 2);
    EXPECT_EQ(otherWrites(), SQLITE_OK);  // outside a transaction it may write
    // The value written by the other connection is seen at once, so the store may not answer from
    // a copy it kept in memory.
    EXPECT_EQ(store.getInt("diamond"), 100);
    sqlite3_close(other);
}

TEST_F(SqliteStoreFile, OwedWinsSurviveReopeningAndForeignRowsAreSkipped) {
    std::int64_t kept = 0;
    {
        SqliteSettingsStore store(file);
        kept = store.recordOwed("spin", 1500);
        // Takes an id and gives it up. With kept at 1 this is 2 and the three raw rows take 3 to
        // 5, so the next id must be above 5; if 2 were handed out again, the next would be only 5
        // and the last check would fail.
        store.clearOwed(store.recordOwed("wheel", 7));
        EXPECT_THROW(store.recordOwed("spin", -1), std::invalid_argument);
    }
    // Three amounts the store would not accept as a win: a text, a negative number, and a literal
    // too large for a double, which SQLite reads as infinity. They must be left out of the list
    // without hiding the valid record.
    rawSql("INSERT INTO owed_wins (source, amount) VALUES ('x', 'junk'), ('y', -5), ('z', 9e999)");
    SqliteSettingsStore store(file);
    EXPECT_EQ(store.owedWins(), (std::vector<SettingsStore::OwedRecord>{{kept, "spin", 1500}}));
    EXPECT_TRUE(store.entries().empty()) << "owed wins are not keys";
    // Ids are never given again, even after the newest record was cleared.
    EXPECT_GT(store.recordOwed("level", 200), kept + 4);
}

TEST_F(SqliteStoreFile, AnExistingStoreReadableByOthersIsMadeOwnerOnly) {
    {
        SqliteSettingsStore store(file);
        store.setInt("x", 1);
    }
    // A clean close normally removes the -wal and -shm files, so they are loosened only if they
    // are still there.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path companion(file.string() + suffix);
        if (fs::exists(companion)) ::chmod(companion.c_str(), 0666);
    }
    ::chmod(file.c_str(), 0644);
    SqliteSettingsStore store(file);
    // The write makes sure that a -wal file exists for the checks below, which run while the store
    // is open.
    store.setInt("x", 2);
    EXPECT_EQ(modeOf(file), 0600U);
    EXPECT_EQ(modeOf(fs::path(file.string() + "-wal")), 0600U);
    EXPECT_EQ(modeOf(fs::path(file.string() + "-shm")), 0600U);
}

// The modes are checked with the store still open, because SQLite deletes the -wal and -shm files
// when the last connection closes.
TEST_F(SqliteStoreFile, FilesAreOwnerOnlyAndInWalMode) {
    SqliteSettingsStore store(file);
    store.setInt("x", 1);  // the write creates the -wal file
    EXPECT_EQ(modeOf(file), 0600U);
    EXPECT_EQ(modeOf(fs::path(file.string() + "-wal")), 0600U);
    EXPECT_EQ(modeOf(fs::path(file.string() + "-shm")), 0600U);
    EXPECT_EQ(journalMode(), "wal");
}

TEST_F(SqliteStoreFile, ARelativePathIsMadeAbsolute) {
    // ":memory:" would be an in-memory database if SQLite saw it as given.
    const fs::path previous = fs::current_path();
    // The working folder belongs to the whole process, so it is put back below before other tests
    // run.
    fs::current_path(dir.path());
    {
        SqliteSettingsStore store(fs::path(":memory:"));
        store.setInt("x", 1);
        EXPECT_EQ(store.path(), dir.path() / ":memory:");
    }
    fs::current_path(previous);
    EXPECT_TRUE(fs::exists(dir.path() / ":memory:"));
    // Opening by the full path finds the value, which proves that it went to a file of that name
    // and not to memory.
    EXPECT_EQ(SqliteSettingsStore(dir.path() / ":memory:").getInt("x"), 1);
}

// The game cannot read these, but a tool listing the store must still see every key.
TEST_F(SqliteStoreFile, ValuesOtherProgramsWroteReadAsAbsentAndAreStillListed) {
    { SqliteSettingsStore create(file); }
    // The table exists because a store was opened and closed first. The number is 2 to the power
    // 40, beyond an int; cut to 32 bits it would read as 0, so the fallback -1 shows that it is
    // refused and not truncated.
    rawSql(
        "INSERT INTO settings VALUES ('big', 1099511627776, NULL), ('real', 1.5, NULL),"
        " ('blob', NULL, X'00FF'), ('ok', 7, NULL)");
    SqliteSettingsStore store(file);
    EXPECT_EQ(store.getInt("big", -1), -1);
    EXPECT_EQ(store.getInt("real", -1), -1);
    EXPECT_EQ(store.getString("blob", "d"), "d");
    // The listing gives the values as they are stored: the 64-bit number whole, the real as a
    // double, and the blob as its two bytes, including the leading nul.
    EXPECT_EQ(asMap(store), (std::map<std::string, SettingsStore::Value>{{"big", std::int64_t{1099511627776}},
                                                                       {"blob", std::string("\0\xFF", 2)},
                                                                       {"ok", 7},
                                                                       {"real", 1.5}}));
    store.setInt("big", 3);  // and they can be overwritten
    EXPECT_EQ(store.getInt("big"), 3);
}

TEST_F(SqliteStoreFile, OpeningErrorsNameThePath) {
    const fs::path notADatabase = dir.path() / "junk.sqlite3";
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before a store tries to open it.
    std::ofstream(notADatabase) << std::string(4096, 'j');
    const fs::path inMissingFolder = dir.path() / "missing" / "store.sqlite3";
    // Three ways to fail: content that is not a database, a parent folder that is missing, and a
    // path that is itself a folder. Each must throw something derived from std::runtime_error.
    for (const fs::path& bad : {notADatabase, inMissingFolder, dir.path()}) {
        try {
            SqliteSettingsStore store(bad);
            ADD_FAILURE() << "opened " << bad;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(bad.string()), std::string::npos) << error.what();
        }
    }
}

// Reads in binary so that the bytes are unchanged. A file that cannot be opened gives an empty
// string.
std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A file that fails the integrity check is refused and left byte for byte as it was: opened
// on, its balance would read as absent and be replaced by 50,000.
TEST_F(SqliteStoreFile, ADamagedFileIsRefusedAndLeftAsItWas) {
    {
        SqliteSettingsStore store(file);
        store.setString("balanceDouble", "1234567");
        store.setInt("levelNumber", 12);
        store.recordOwed("spin", 40);
    }
    // With a -wal file left over, the main file might lack the latest pages, and the edits below
    // would then not hit the data that a store reads.
    ASSERT_FALSE(fs::exists(file.string() + "-wal")) << "the last close folds the journal in";
    const std::string healthy = bytesOf(file);
    ASSERT_GT(healthy.size(), 8192U);
    // The offset where the second page starts with pages of 4096 bytes. The size check above
    // ensures that this page is complete in the file.
    const std::size_t settingsPage = 4096;  // page 2: the keys' table, made first
    struct Case {
        const char* what;
        std::function<void(std::string&)> spoil;
    };
    // Each edit overwrites bytes in place and keeps the file's length, so the damage has to be
    // found in the content. The search for the key starts at the second page, to hit the row and
    // not an earlier mention.
    const std::vector<Case> cases{
        {"the balance's key garbled, so that it reads as absent",
         [](std::string& b) { b.replace(b.find("balanceDouble", settingsPage), 13, "zzzzzzzzzzzzz"); }},
        {"a page of the wrong kind", [](std::string& b) { b[settingsPage] = 0x0D; }},
        {"cell pointers zeroed", [](std::string& b) { b.replace(settingsPage + 8, 32, std::string(32, '\0')); }},
        {"not a database at all", [](std::string& b) { b.replace(0, 100, std::string(100, 'j')); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts again from the healthy bytes, so the cases do not add up.
        std::string damaged = healthy;
        c.spoil(damaged);
        writeBytes(file, damaged);
        try {
            SqliteSettingsStore store(file);
            ADD_FAILURE() << "opened";
        } catch (const SqliteSettingsStore::StoreDamaged& refused) {
            const std::string message = refused.what();
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            EXPECT_NE(message.find("is damaged; SQLite reports: "), std::string::npos) << message;
        }
        // Compared as a bool, so a failure does not print two whole binary files.
        EXPECT_TRUE(bytesOf(file) == damaged) << "the file changed";
    }
}

TEST_F(SqliteStoreFile, TheLayoutVersionIsRecordedAndANewerOneIsRefusedUntouched) {
    { SqliteSettingsStore store(file); }
    rawSql("PRAGMA user_version = 0");  // as a version that did not record it left the file
    { SqliteSettingsStore store(file); }
    // Reads the number through a raw connection, independently of the store; -1 stands for no row.
    const auto version = [&] {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr);
        const int v = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return v;
    };
    EXPECT_EQ(version(), SqliteSettingsStore::kLayoutVersion);
    rawSql("PRAGMA user_version = " + std::to_string(SqliteSettingsStore::kLayoutVersion + 1));
    // Taken after rawSql has closed its connection, so the new version number is already in the
    // main file and the comparison below covers it.
    const std::string newer = bytesOf(file);
    try {
        SqliteSettingsStore store(file);
        ADD_FAILURE() << "opened";
    } catch (const SqliteSettingsStore::StoreFromNewerVersion& refused) {
        EXPECT_NE(std::string(refused.what()).find("written by a newer version of the game"), std::string::npos)
            << refused.what();
    }
    EXPECT_TRUE(bytesOf(file) == newer) << "the file changed";
}

TEST_F(SqliteStoreFile, FoldersCreatedForTheStoreAreOwnerOnly) {
    // Neither "data" nor "home" exists yet, so the store has to create several levels, and a
    // parent must be as private as the innermost folder.
    const fs::path dataHome = dir.path() / "data" / "home";
    const fs::path placed = dataHome / "brightvault" / "store.sqlite3";
    {
        SqliteSettingsStore store(placed, SqliteSettingsStore::Folders::CreateOwnerOnly);
        store.setInt("x", 1);
        EXPECT_EQ(store.path(), placed);
    }
    EXPECT_EQ(modeOf(dataHome / "brightvault"), 0700U);
    EXPECT_EQ(modeOf(dataHome), 0700U);
    EXPECT_EQ(modeOf(placed), 0600U);
}

// Without the Folders argument, a missing folder is an error, and the failed attempt must not
// leave the folder behind.
TEST_F(SqliteStoreFile, AMissingFolderIsNotCreatedUnlessAsked) {
    EXPECT_THROW(SqliteSettingsStore(dir.path() / "absent" / "store.sqlite3"), std::runtime_error);
    EXPECT_FALSE(fs::exists(dir.path() / "absent"));
}

}  // namespace
}  // namespace bv
