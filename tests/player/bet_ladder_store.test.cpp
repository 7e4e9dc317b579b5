/*
 * Checks a bet ladder that is kept as comma-separated text under one settings key and mirrored in
 * memory by StoredLadder. A refresh brings the memory copy up to date, a raise adds the last bet
 * plus a step, and follow brings a caller's own vector into line using a mark the caller keeps.
 * Much of the checking concerns cost: the text should be parsed again after an outside write, but
 * not after the ladder's own appends. A counting wrapper around the memory store makes that
 * visible.
 */
#include "player/bet_ladder_store.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "player/bet_ladder.h"
#include "runtime/memory_settings_store.h"

namespace bv {
namespace {

/// A memory store that counts whole reads and writes of the ladder's key.
class CountingStore final : public SettingsStore {
public:
    // Public so that a test can write here directly, which stands for an outside writer and leaves
    // the counters alone.
    MemorySettingsStore inner;
    mutable int reads = 0;
    int writes = 0, appends = 0;

    int getInt(std::string_view key, int fallback) const override { return inner.getInt(key, fallback); }
    std::string getString(std::string_view key, std::string_view fallback) const override {
        if (key == "maxBetVal") ++reads;
        return inner.getString(key, fallback);
    }
    void setInt(std::string_view key, int value) override { inner.setInt(key, value); }
    void setString(std::string_view key, std::string_view value) override {
        if (key == "maxBetVal") ++writes;
        inner.setString(key, value);
    }
    void appendString(std::string_view key, std::string_view suffix) override {
        if (key == "maxBetVal") ++appends;
        inner.appendString(key, suffix);
    }
    // Passed through so that a write made straight to the inner store shows up here too, without
    // counting as a read of the text.
    std::uint64_t revision(std::string_view key) const override { return inner.revision(key); }
    std::vector<Entry> entries() const override { return inner.entries(); }
    void transaction(const std::function<void()>& change) override { inner.transaction(change); }
    std::int64_t recordOwed(std::string_view source, double amount) override { return inner.recordOwed(source, amount); }
    void clearOwed(std::int64_t id) override { inner.clearOwed(id); }
    std::vector<OwedRecord> owedWins() const override { return inner.owedWins(); }
    void setAsideOwed(std::int64_t id) override { inner.setAsideOwed(id); }
    [[nodiscard]] std::vector<OwedRecord> setAsideWins() const override { return inner.setAsideWins(); }
};

int errors(const Log& log) {
    int n = 0;
    for (const Log::Line& line : log.lines()) n += line.level == LogLevel::Error;
    return n;
}

TEST(StoredLadder, ARaiseAppendsTheLastBetPlusTheStepUnlessItIsHeld) {
    const struct {
        const char* stored;
        std::optional<int> top;
        const char* after;
        int errors;
    } cases[] = {
        {"3,10,100000", 103000, "3,10,100000,103000", 0},
        {"100", 3100, "100,3100", 0},
        // unreadable pieces are left out when the ladder is stored back
        {"1000,abc,5000", 8000, "1000,5000,8000", 1},
        {"3,,10", 3010, "3,10,3010", 0},
        // held further down an unordered ladder: shown, not added
        {"3,5010,2010", 5010, "3,5010,2010", 0},
        {"-3000", 0, "-3000,0", 0},
        // the top stops at the largest bet an entry holds (a 32-bit int) and stays there
        {"3,2147482000", 2147483647, "3,2147482000,2147483647", 0},
        {"3,2147483647", 2147483647, "3,2147483647", 0},
        // no bet to raise: nothing stored
        {"", std::nullopt, "", 0},
        {"x", std::nullopt, "x", 1},
    };
    // Worked rows: 100000 + 3000 = 103000 is appended; 2010 + 3000 = 5010 is already held, so the
    // text stays; 2147482000 + 3000 would pass the int range, so 2147483647 is appended instead.
    for (const auto& c : cases) {
        MemorySettingsStore store;
        Log log;
        // A row with no text leaves the key unset instead of storing an empty value.
        if (*c.stored != '\0') store.setString("maxBetVal", c.stored);
        StoredLadder ladder(store, log);
        // No refresh comes first, so the raise has to load the ladder from the store by itself.
        EXPECT_EQ(ladder.raise(3000), c.top) << c.stored;
        EXPECT_EQ(store.getString("maxBetVal"), c.after) << c.stored;
        EXPECT_EQ(errors(log), c.errors) << c.stored;
    }
}

TEST(StoredLadder, RefreshesAndRaisesReadTheTextOnlyWhenSomeoneElseWroteIt) {
    CountingStore store;
    Log log;
    store.inner.setString("maxBetVal", "3,10,100000");
    StoredLadder ladder(store, log);
    for (int level = 0; level < 1000; ++level) {
        ASSERT_EQ(ladder.refresh(), StoredLadder::Held::Bets);
        ladder.raise(3000);
    }
    // The single read is the first load. The 1000 appends that follow are the ladder's own and
    // must not trigger another.
    EXPECT_EQ(store.reads, 1);
    EXPECT_EQ(store.writes, 0);
    EXPECT_EQ(store.appends, 1000);
    // 100000 + 1000 * 3000 = 3100000, well inside the int range, so no raise in the loop meets the
    // upper limit.
    EXPECT_EQ(ladder.bets().back(), 100000 + 1000 * 3000);
    // Memory and store were extended separately, so they are compared in full after all the
    // appends.
    EXPECT_EQ(store.inner.getString("maxBetVal"), joinLadder(ladder.bets()));

    // A write from outside (a driver script, another panel) is read at the next look.
    store.inner.setString("maxBetVal", "5,7");
    EXPECT_EQ(ladder.refresh(), StoredLadder::Held::Bets);
    EXPECT_EQ(ladder.bets(), (std::vector<int>{5, 7}));
    EXPECT_EQ(store.reads, 2);
}

TEST(StoredLadder, SaysWhatTheKeyHoldsAndLogsAnUnreadableTextAtEachLook) {
    MemorySettingsStore store;
    Log log;
    StoredLadder ladder(store, log);
    EXPECT_EQ(ladder.refresh(), StoredLadder::Held::Blank);
    ladder.store(std::vector<int>{3, 10});
    EXPECT_EQ(store.getString("maxBetVal"), "3,10");
    EXPECT_EQ(ladder.refresh(), StoredLadder::Held::Bets);
    store.setString("maxBetVal", "a,b");
    EXPECT_EQ(ladder.refresh(), StoredLadder::Held::NoBet);
    EXPECT_EQ(ladder.refresh(), StoredLadder::Held::NoBet);
    // "a,b" has two unreadable pieces and is looked at twice, which makes four errors. The second
    // look logs again even though the text has not changed.
    EXPECT_EQ(errors(log), 4);
}

TEST(StoredLadder, AFollowerIsBroughtToTheLadderHoweverItsCopyStands) {
    MemorySettingsStore store;
    Log log;
    store.setString("maxBetVal", "3,10");
    StoredLadder ladder(store, log);
    // Loads the ladder first, because follow works from the bets held in memory.
    ladder.refresh();
    std::vector<int> copy;
    StoredLadder::Mark mark;
    // An empty copy with a fresh mark has to receive the whole ladder.
    ladder.follow(copy, mark);
    EXPECT_EQ(copy, (std::vector<int>{3, 10}));
    ladder.raise(3000);
    ladder.raise(3000);
    // The copy is two raises behind, so both 3010 and 6010 have to arrive in one call.
    ladder.follow(copy, mark);
    EXPECT_EQ(copy, (std::vector<int>{3, 10, 3010, 6010}));

    // A copy its holder changed, or a ladder written from outside, is copied whole.
    copy = {1, 2};
    // The mark still describes the copy as it was before the holder overwrote it, so the mark
    // alone cannot be relied on here.
    ladder.follow(copy, mark);
    EXPECT_EQ(copy, (std::vector<int>{3, 10, 3010, 6010}));
    // The new text has as many bets as the old one and differs just in the last, so comparing
    // lengths would miss the change.
    store.setString("maxBetVal", "3,10,3010,7000");
    ladder.refresh();
    ladder.follow(copy, mark);
    EXPECT_EQ(copy, (std::vector<int>{3, 10, 3010, 7000}));
}

}  // namespace
}  // namespace bv
