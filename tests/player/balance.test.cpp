/*
 * Checks how a balance held as a double becomes text, is read back, and is kept under a single key
 * of a settings store. The text cases call balanceText and parseBalanceText directly. The fixture
 * cases go through the reading, writing, crediting and debiting functions against a memory store
 * and a log, both built anew for each test, although the rows of one table share them. The last
 * case covers StoredBalance, which holds the number between calls and has to notice when the text
 * beneath it changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "player/balance.h"
#include "player/balance_text.h"
#include "player/player_keys.h"
#include "runtime/memory_settings_store.h"

namespace bv {
namespace {

TEST(BalanceText, WholeNumbersArePlainDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {50000.0, "50000"},
        {1234567.0, "1234567"},
        {1000000.0, "1000000"},  // not "1e+06"
        {-40.0, "-40"},
        {4294967296.0, "4294967296"},
        {-999999999999999.0, "-999999999999999"},  // the largest written from its integer
        {1e15, "1000000000000000"},
        {9007199254740993.0, "9007199254740992"},  // the double nearest 2^53 + 1
        {1e20, "100000000000000000000"},
        {12.5, "12.5"},  // never stored, but still round-trips
    };
    // The expected side is the exact text, so a lost digit or a sign kept on -0.0 fails even where
    // the two numbers would compare equal.
    for (const auto& c : cases) EXPECT_EQ(balanceText(c.value), c.text) << c.value;
}

TEST(BalanceText, EveryFiniteDoubleReadsBackExactly) {
    // The values are picked for where digits get lost: near 1e16 doubles lie 2 apart, so 1e16 + 2
    // is the very next one, and denorm_min is so small that a parser treating underflow as a range
    // error would reject it.
    for (const double value : {1.0, -1.0, 0.1, 1e15, 1e16 + 2, 123456789012345680.0, 1e300,
                               std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::denorm_min()}) {
        const std::optional<double> back = parseBalanceText(balanceText(value));
        ASSERT_TRUE(back.has_value()) << value;
        EXPECT_EQ(*back, value);
    }
}

TEST(BalanceText, NonFiniteValuesAreNeverWritten) {
    EXPECT_THROW((void)balanceText(std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
    EXPECT_THROW((void)balanceText(std::numeric_limits<double>::infinity()), std::invalid_argument);
    EXPECT_THROW((void)balanceText(-std::numeric_limits<double>::infinity()), std::invalid_argument);
}

// The whole text has to be consumed, so a space on either side or a trailing letter rejects it.
// Exponents and leading zeros are accepted: "1e3" gives 1000 and "007" gives 7.
TEST(BalanceText, OnlyAWholeFiniteNumberParses) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"50000", 50000.0}, {"-40", -40.0},        {"1e3", 1000.0},        {"0", 0.0},
        {"", std::nullopt}, {"abc", std::nullopt}, {"12abc", std::nullopt}, {" 5", std::nullopt},
        {"5 ", std::nullopt}, {"+5", std::nullopt}, {"1,000", std::nullopt}, {"NaN", std::nullopt},
        {"nan", std::nullopt}, {"inf", std::nullopt}, {"-Infinity", std::nullopt}, {"1e400", std::nullopt},
        {"0x10", std::nullopt},   {"999999999999999", 999999999999999.0}, {"1000000000000000", 1e15},
        {"-", std::nullopt},      {"007", 7.0},
    };
    for (const auto& c : cases) EXPECT_EQ(parseBalanceText(c.text), c.value) << "'" << c.text << "'";
}

class BalanceStore : public ::testing::Test {
protected:
    MemorySettingsStore store;
    Log log;
    // The fallback text tells a missing key apart from one that holds an empty string.
    [[nodiscard]] std::string stored() const { return store.getString(keys::kBalanceDouble, "<absent>"); }
};

TEST_F(BalanceStore, AbsentBalanceReadsAsZero) {
    EXPECT_EQ(readBalance(store, log), 0.0);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(BalanceStore, AnUnreadableBalanceIsLoggedAndReadsAsZero) {
    const std::string megabyte(std::size_t{1} << 20, '9');  // 1e1048575: overflows
    for (const std::string& junk : {std::string("abc"), std::string("NaN"), std::string("inf"),
                                    std::string("1e400"), std::string(""), std::string("12 "), megabyte}) {
        log.clear();
        store.setString(keys::kBalanceDouble, junk);
        // A neighbouring key, checked below to show that a bad balance leaves the rest of the
        // store as it was.
        store.setInt(keys::kLevelNumber, 9);
        EXPECT_EQ(readBalance(store, log), 0.0);
        ASSERT_EQ(log.lines().size(), 1U) << junk.substr(0, 20);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        EXPECT_LT(log.lines()[0].text.size(), 200U);  // junk is quoted only in part
        EXPECT_EQ(stored(), junk);                    // reading never writes
        EXPECT_EQ(store.getInt(keys::kLevelNumber), 9);
    }
    // The log still holds the line from the last pass, the megabyte of nines. Searching backwards
    // from position 0 makes this a test of the prefix.
    EXPECT_EQ(log.lines()[0].text.rfind("Stored balance '999", 0), 0U) << log.lines()[0].text;
}

TEST_F(BalanceStore, ABalanceStoredAsAnIntReadsAsZero) {
    store.setInt(keys::kBalanceDouble, 700);
    EXPECT_EQ(readBalance(store, log), 0.0);
}

TEST_F(BalanceStore, WriteStoresTheTextAndRefusesNonFiniteValues) {
    writeBalance(store, 1234567.0);
    EXPECT_EQ(stored(), "1234567");
    // The refusal has to come before the store is touched, so the earlier text is still there
    // afterwards.
    EXPECT_THROW(writeBalance(store, std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
    EXPECT_EQ(stored(), "1234567");
}

TEST_F(BalanceStore, ACreditAddsTheWholePartRoundedDown) {
    const struct {
        const char* before;
        double amount;
        const char* after;
    } cases[] = {
        {"100", 10.9, "110"},
        {"100", 0.999, "100"},
        {"-40", 50.0, "10"},
        {"4294967295", 1.0, "4294967296"},  // past 32 bits
        {"junk", 5.5, "5"},                 // an unreadable balance counts as 0
    };
    for (const auto& c : cases) {
        store.setString(keys::kBalanceDouble, c.before);
        // The expected number is parsed from the same column as the expected text, so the returned
        // balance and the stored one are held to a single value.
        EXPECT_EQ(creditBalance(store, log, c.amount), std::stod(c.after));
        EXPECT_EQ(stored(), c.after) << c.before << " + " << c.amount;
    }
    EXPECT_THROW(creditBalance(store, log, std::numeric_limits<double>::infinity()), std::invalid_argument);
    // "5" is what the last row left behind, so the refused infinite credit changed nothing.
    EXPECT_EQ(stored(), "5");
}

TEST_F(BalanceStore, ADebitTakesTheBetAndMayGoBelowZero) {
    store.setString(keys::kBalanceDouble, "25");
    EXPECT_EQ(debitBalance(store, log, 10), 15.0);
    // Carries on from the 15 left by the first debit: 15 - 50 = -35.
    EXPECT_EQ(debitBalance(store, log, 50), -35.0);
    EXPECT_EQ(stored(), "-35");
}

TEST_F(BalanceStore, CreditsAndDebitsStayExactBeyondFloatPrecision) {
    // A float loses whole credits above 2^24; the balance must not.
    writeBalance(store, 16777216.0);
    // 16777216 + 1 - 3 = 16777214. In float arithmetic the added 1 would vanish and the result
    // would be 16777213.
    creditBalance(store, log, 1.0);
    debitBalance(store, log, 3);
    EXPECT_EQ(stored(), "16777214");
}

// The world's balance keeps its number between changes; a change by anyone else, or one that
// a failed transaction undid, is seen at the next read.
TEST_F(BalanceStore, TheKeptNumberFollowsEveryChangeOfTheStoredText) {
    StoredBalance balance(store, log);
    store.setString(keys::kBalanceDouble, "1000");
    EXPECT_EQ(balance.value(), 1000);
    EXPECT_EQ(balance.debit(3), 997);
    EXPECT_EQ(balance.value(), 997);
    store.setString(keys::kBalanceDouble, "250");  // a driver script, a test, the start-up
    EXPECT_EQ(balance.value(), 250);
    // Inside the transaction the credit sees 250 + 50 = 300. The throw then puts the text back to
    // "250", and the number kept in memory has to follow it.
    EXPECT_THROW(store.transaction([&] {
        EXPECT_EQ(balance.credit(50), 300);
        throw std::runtime_error("the disk is full");
    }),
                 std::runtime_error);
    EXPECT_EQ(balance.value(), 250) << "the undone credit is not kept";
    balance.set(12);
    EXPECT_EQ(stored(), "12");
    EXPECT_EQ(balance.value(), 12);
}

}  // namespace
}  // namespace bv
