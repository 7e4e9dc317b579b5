/*
 * Checks what prepareStore makes of a settings store at launch: missing or mistyped keys are
 * filled in, a balance that is not above 0 is replaced, and wins still owed from an earlier run
 * are paid first. A table pairs starting contents with the expected changes, and the same rows are
 * used again to show that a second launch alters nothing. Separate cases count writes, push owed
 * wins past the range of a double, and pay a thousand records at once. The last one repeats the
 * preparation on a SQLite file and reopens it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "player/balance_text.h"
#include "player/count_up.h"
#include "player/player_keys.h"
#include "player/store_preparation.h"
#include "runtime/memory_settings_store.h"
#include "runtime/sqlite_settings_store.h"

namespace bv {
namespace {

using Value = SettingsStore::Value;
using Contents = std::map<std::string, Value>;

// Collects the entries into a sorted map, so two stores compare equal whatever order they list
// their keys in. Values keep their type, so the int 1 and the text "1" differ.
Contents contentsOf(const SettingsStore& store) {
    Contents out;
    for (const SettingsStore::Entry& entry : store.entries()) out.emplace(entry.key, entry.value);
    return out;
}

// Picks the setter from the type held in the variant. The rows about a key stored with the wrong
// type depend on this, since converting the value would remove what they test.
void fill(SettingsStore& store, const Contents& contents) {
    for (const auto& [key, value] : contents) {
        if (const int* number = std::get_if<int>(&value)) {
            store.setInt(key, *number);
        } else {
            store.setString(key, std::get<std::string>(value));
        }
    }
}

std::vector<std::string> infoLines(const Log& log) {
    std::vector<std::string> out;
    for (const Log::Line& line : log.lines())
        if (line.level == LogLevel::Info) out.push_back(line.text);
    return out;
}

// The expected result for an empty store, and the base on which expectedAfter builds the other
// rows.
const Contents kFreshInstall = {{"levelNumber", 1},
                                {"balanceDouble", std::string("50000")},
                                {"diamond", 1},
                                {"soundStatus", std::string("on")},
                                {"notificationStatus", std::string("on")}};

// The store before, and the changes expected (on top of a fresh install's five keys unless
// the case sets them itself).
struct PreparationCase {
    const char* name;
    Contents before;
    Contents changes;
    // The info line the preparation logs: the balance as first read, written as a number, then the
    // text left in the store. For "1e3" that is 1000 on the left and the untouched "1e3" on the
    // right.
    const char* line;
    // How many log lines are expected besides the info line.
    std::size_t errors = 0;
};

// Builds the result in three layers, each overriding the one before: fresh install, the row's own
// contents, then the expected changes. With level 0 stored, 1 becomes 0 and then 1 again; with
// level 7 there is no change listed, so 7 stays.
Contents expectedAfter(const PreparationCase& c) {
    Contents out = kFreshInstall;
    for (const auto& [key, value] : c.before) out.insert_or_assign(key, value);
    for (const auto& [key, value] : c.changes) out.insert_or_assign(key, value);
    return out;
}

const Contents kTo50000 = {{"balanceDouble", std::string("50000")}};
// Has to be defined above kCases, as do the other shared contents: the table copies them while it
// is being initialised, and that runs from top to bottom of the file.
const std::string kMegabyteJunk(std::size_t{1} << 20, '#');

// A row lists just the keys that end up different from both the fresh install and its own starting
// contents. In the row past double precision, 12345678901234567 rounds to 12345678901234568 as a
// number, yet the stored text has to keep its last digit.
const PreparationCase kCases[] = {
    {"fresh install", {}, {}, "0???50000"},
    {"zero balance takes the old balance", {{"balanceDouble", std::string("0")}, {"balance", 7000}},
     {{"balanceDouble", std::string("7000")}}, "0???7000"},
    {"zero balance without an old one", {{"balanceDouble", std::string("0")}}, kTo50000, "0???50000"},
    {"negative balance without an old one", {{"balanceDouble", std::string("-40")}}, kTo50000, "-40???50000"},
    {"negative balance takes the old balance", {{"balanceDouble", std::string("-40")}, {"balance", 7000}},
     {{"balanceDouble", std::string("7000")}}, "-40???7000"},
    {"a negative old balance does not count", {{"balanceDouble", std::string("0")}, {"balance", -5}}, kTo50000,
     "0???50000"},
    {"a positive balance stays", {{"balanceDouble", std::string("1")}, {"balance", 7000}}, {}, "1???1"},
    {"a balance in exponent form stays", {{"balanceDouble", std::string("1e3")}}, {}, "1000???1e3"},
    {"a balance past double precision stays as stored", {{"balanceDouble", std::string("12345678901234567")}}, {},
     "12345678901234568???12345678901234567"},
    {"switches keep their values", {{"soundStatus", std::string("off")}, {"notificationStatus", std::string("x")}},
     {}, "0???50000"},
    {"level 0 becomes 1", {{"levelNumber", 0}}, {{"levelNumber", 1}}, "0???50000"},
    {"level 7 stays", {{"levelNumber", 7}}, {}, "0???50000"},
    {"a negative level is not 0 and stays", {{"levelNumber", -3}}, {}, "0???50000"},
    {"diamond 5 stays", {{"diamond", 5}}, {}, "0???50000"},
    {"other keys are left alone", {{"maxBetVal", std::string("3,10")}, {"plinkoPlayed", 24}, {"10Million", std::string("true")}},
     {}, "0???50000"},
    // Junk balances are logged, read as 0 and replaced.
    {"junk balance", {{"balanceDouble", std::string("abc")}}, kTo50000,
     "0???50000", 1},
    {"NaN balance", {{"balanceDouble", std::string("NaN")}, {"balance", 12}},
     {{"balanceDouble", std::string("12")}}, "0???12", 1},
    {"infinite balance", {{"balanceDouble", std::string("inf")}}, kTo50000,
     "0???50000", 1},
    {"overflowing balance", {{"balanceDouble", std::string("1e400")}}, kTo50000,
     "0???50000", 1},
    {"a megabyte of junk", {{"balanceDouble", kMegabyteJunk}, {"diamond", 3}},
     kTo50000, "0???50000", 1},
    // A key of the other type reads as absent and is rewritten with its own type.
    {"balance stored as an int", {{"balanceDouble", 700}}, kTo50000,
     "0???50000"},
    {"old balance stored as a text", {{"balance", std::string("7000")}}, {}, "0???50000"},
    {"level stored as a text", {{"levelNumber", std::string("7")}}, {{"levelNumber", 1}}, "0???50000"},
    {"diamond stored as a text", {{"diamond", std::string("5")}}, {{"diamond", 1}}, "0???50000"},
    {"switch stored as an int", {{"soundStatus", 0}}, {{"soundStatus", std::string("on")}}, "0???50000"},
};

TEST(StorePreparation, EachStartingStoreEndsAsExpected) {
    for (const PreparationCase& c : kCases) {
        SCOPED_TRACE(c.name);
        MemorySettingsStore store;
        Log log;
        fill(store, c.before);
        prepareStore(store, log);
        EXPECT_EQ(contentsOf(store), expectedAfter(c));
        EXPECT_EQ(infoLines(log), std::vector<std::string>{c.line});
        // Counts lines of every level, so an unexpected warning fails the row as well.
        EXPECT_EQ(log.lines().size(), 1 + c.errors);
    }
}

TEST(StorePreparation, ASecondLaunchChangesNothing) {
    for (const PreparationCase& c : kCases) {
        SCOPED_TRACE(c.name);
        MemorySettingsStore store;
        Log log;
        fill(store, c.before);
        prepareStore(store, log);
        // The state after one launch is the reference here, not the expected table, so this test
        // isolates repeatability from correctness.
        const Contents first = contentsOf(store);
        prepareStore(store, log);
        EXPECT_EQ(contentsOf(store), first);
    }
}

// Counts the writes to each key, to check the preparation writes only where it must.
class CountingStore final : public SettingsStore {
public:
    MemorySettingsStore inner;
    // Exact map comparisons on this catch a write to an unexpected key as well as a repeated one,
    // because a key appears once it has been written.
    std::map<std::string, int> writes;
    [[nodiscard]] int getInt(std::string_view key, int fallback) const override { return inner.getInt(key, fallback); }
    [[nodiscard]] std::string getString(std::string_view key, std::string_view fallback) const override {
        return inner.getString(key, fallback);
    }
    void setInt(std::string_view key, int value) override {
        ++writes[std::string(key)];
        inner.setInt(key, value);
    }
    void setString(std::string_view key, std::string_view value) override {
        ++writes[std::string(key)];
        inner.setString(key, value);
    }
    [[nodiscard]] std::vector<Entry> entries() const override { return inner.entries(); }
    // Writes made by the change are still counted when it goes through this wrapper. A rollback
    // restores the inner store but does not lower the counts.
    void transaction(const std::function<void()>& change) override { inner.transaction(change); }
    // The calls about owed wins are forwarded uncounted, so the map holds writes to settings keys
    // alone.
    std::int64_t recordOwed(std::string_view source, double amount) override { return inner.recordOwed(source, amount); }
    void clearOwed(std::int64_t id) override { inner.clearOwed(id); }
    [[nodiscard]] std::vector<OwedRecord> owedWins() const override { return inner.owedWins(); }
    void setAsideOwed(std::int64_t id) override { inner.setAsideOwed(id); }
    [[nodiscard]] std::vector<OwedRecord> setAsideWins() const override { return inner.setAsideWins(); }
};

TEST(StorePreparation, WritesOnlyWhatIsMissingAndNeverTheOldBalance) {
    CountingStore store;
    Log log;
    // Seeded through the inner store so that the setup does not show up among the counted writes.
    store.inner.setInt("balance", 7000);
    prepareStore(store, log);
    // "balance" is absent from the expected map: its 7000 is copied into "balanceDouble", while
    // the old key itself is left unwritten.
    EXPECT_EQ(store.writes, (std::map<std::string, int>{{"levelNumber", 1}, {"balanceDouble", 1}, {"diamond", 1},
                                                        {"soundStatus", 1}, {"notificationStatus", 1}}));
    // Cleared so that the next check sees the second launch by itself.
    store.writes.clear();
    prepareStore(store, log);
    // Only "diamond" is written again: a value of 1 is rewritten as 1.
    EXPECT_EQ(store.writes, (std::map<std::string, int>{{"diamond", 1}}));
    EXPECT_EQ(store.inner.getInt("balance"), 7000);
}

TEST(StorePreparation, WinsALastRunLeftOwedAreCreditedOnceBeforeTheBalanceIsJudged) {
    MemorySettingsStore store;
    Log log;
    // Owed wins that lift a negative balance above 0 keep it from being replaced.
    store.setString("balanceDouble", "-40");
    store.recordOwed("spin", 100);
    store.recordOwed("wheel", 7);
    prepareStore(store, log);
    // -40 + 100 + 7 = 67. Had the balance been judged before the wins were paid, -40 would have
    // been replaced by 50000.
    EXPECT_EQ(store.getString("balanceDouble"), "67");
    EXPECT_TRUE(store.owedWins().empty());
    std::vector<std::string> lines;
    for (const auto& line : log.takeNew()) lines.push_back(line.text);
    // Each win is named in the log exactly once; a count of 2 would mean it had been paid twice.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "owed win credited: 100 (spin)"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "owed win credited: 7 (wheel)"), 1);
    prepareStore(store, log);
    // The first launch emptied the list of owed wins, so there is nothing left to add and 67 is
    // above 0.
    EXPECT_EQ(store.getString("balanceDouble"), "67");
}

// Owed records whose credit cannot be made are set aside and logged; the start goes on and
// the next one does not meet them again.
TEST(StorePreparation, OwedRecordsThatCannotBePaidAreSetAsideAndTheGameStarts) {
    constexpr double kLargest = std::numeric_limits<double>::max();
    struct Case {
        const char* what;
        std::string balance;
        std::vector<double> owed;
        std::string balanceAfter;
        // The amounts expected among the records set aside, in the order the store returns them.
        std::vector<double> setAside;
    };
    // A record is unpayable when adding it would overflow to infinity. In the first row 100 +
    // 1e308 is finite, but a further 1e308 passes the largest double, about 1.8e308. In the last
    // row the balance is three quarters of the largest, so both big wins fail while the 3 between
    // them is still paid, which shows that one bad record does not hold up the next.
    const std::vector<Case> cases = {
        {"two records of 1e308", "100", {1e308, 1e308}, balanceText(100 + 1e308), {1e308}},
        {"a balance near the largest plus a win", balanceText(kLargest), {kLargest / 2, 7}, balanceText(kLargest),
         {kLargest / 2}},
        {"the one payable among unpayable ones", balanceText(kLargest / 2 * 1.5), {kLargest, 3, kLargest},
         balanceText(kLargest / 2 * 1.5 + 3), {kLargest, kLargest}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemorySettingsStore store;
        Log log;
        store.setString("balanceDouble", c.balance);
        for (const double amount : c.owed) store.recordOwed("spin", amount);
        prepareStore(store, log);
        // The small wins of 7 and 3 are too small to change a double of this size. That they were
        // paid is seen from their absence in both the owed and the set-aside lists.
        EXPECT_EQ(store.getString("balanceDouble"), c.balanceAfter);
        // Set-aside records must leave this list too, or the next launch would try them again.
        EXPECT_TRUE(store.owedWins().empty());
        std::vector<double> aside;
        for (const auto& win : store.setAsideWins()) aside.push_back(win.amount);
        EXPECT_EQ(aside, c.setAside);
        std::size_t errors = 0;
        for (const auto& line : log.takeNew())
            if (line.text.rfind("owed win set aside, not credited: ", 0) == 0) ++errors;
        EXPECT_EQ(errors, c.setAside.size());
        prepareStore(store, log);
        // The second launch must not retry the records set aside.
        EXPECT_EQ(store.getString("balanceDouble"), c.balanceAfter);
    }
}

// However many records a killed run left, they are paid in one transaction and the log
// names the first few and sums the rest.
TEST(StorePreparation, ManyOwedRecordsArePaidTogetherAndLoggedInBrief) {
    CountingStore store;
    Log log;
    store.inner.setString("balanceDouble", "10");
    for (int i = 0; i < 1000; ++i) store.inner.recordOwed("spin", 2);
    store.writes.clear();
    // Returns the number of records paid, not the sum of their amounts.
    EXPECT_EQ(payLeftoverWins(store, log), 1000);
    // 10 + 1000 * 2 = 2010.
    EXPECT_EQ(store.inner.getString("balanceDouble"), "2010");
    // One write for a thousand wins: the amounts are added up before the balance is stored.
    EXPECT_EQ(store.writes, (std::map<std::string, int>{{"balanceDouble", 1}}));
    std::vector<std::string> lines;
    for (const auto& line : log.takeNew()) lines.push_back(line.text);
    // Twenty wins are named one by one and a last line covers the remaining 980, whose sum is 980
    // * 2 = 1,960.
    ASSERT_EQ(lines.size(), 21U);
    EXPECT_EQ(lines.front(), "owed win credited: 2 (spin)");
    EXPECT_EQ(lines.back(), "owed wins credited: 980 more, 1,960 in all");
}

TEST(StorePreparation, APreparedFileStoreReopensPrepared) {
    std::string folder = (std::filesystem::temp_directory_path() / "bv-prep-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer,
    // and from here on the string holds the real folder name.
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::filesystem::path file = std::filesystem::path(folder) / "store.sqlite3";
    {
        // The inner block destroys this store before the file is opened again, so the check reads
        // what reached the disk.
        SqliteSettingsStore store(file);
        Log log;
        prepareStore(store, log);
    }
    // The reopened store is a temporary that is gone at the end of this statement, before the
    // folder is removed.
    EXPECT_EQ(contentsOf(SqliteSettingsStore(file)), kFreshInstall);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace bv
