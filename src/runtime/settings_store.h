#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace bv {

/// The persistent key-value store of the game: each key holds a 32-bit integer or a text.
/// Reading a key that is absent, or that holds the other type, gives the default. Writes are
/// durable when the call returns. Nothing deletes a key.
///
/// Beside the keys the store keeps the owed wins: amounts the game has decided to pay and
/// not yet credited (a win still counting up). They are not keys, so `entries` leaves them
/// out; the start-up preparation credits whatever a crash left there.
///
///   store.transaction([&] {                  // one read-modify-write, all or nothing
///       store.setInt("diamond", store.getInt("diamond") + 1);
///   });
class SettingsStore {
public:
    /// A read or a write that the backend could not make (a full disk, a failing device). What
    /// was committed before stays; the game stops rather than go on from a state it could
    /// not keep.
    class Failure : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    /// A stored value. The game writes only int and text; a file that another program wrote
    /// can also hold a whole number outside 32 bits or a real number, which entries() lists
    /// as they are and getInt/getString read as the default.
    using Value = std::variant<int, std::string, std::int64_t, double>;
    struct Entry {
        std::string key;
        Value value;
    };
    /// A row of the owed wins table: a win decided and not yet credited, who owes it and how
    /// much is still to come. (What the game hands from a decision to its payout is the
    /// player folder's OwedWin.)
    struct OwedRecord {
        std::int64_t id = 0;
        std::string source;
        double amount = 0;
        friend bool operator==(const OwedRecord&, const OwedRecord&) = default;
    };

    virtual ~SettingsStore() = default;
    [[nodiscard]] virtual int getInt(std::string_view key, int fallback = 0) const = 0;
    [[nodiscard]] virtual std::string getString(std::string_view key, std::string_view fallback = "") const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    /// Appends `suffix` to the text under `key` (an absent key or one holding an int is
    /// written as `suffix`). The same as setString with the whole new text, at the cost of
    /// the suffix where the backend allows it.
    virtual void appendString(std::string_view key, std::string_view suffix);
    /// A number that changes whenever the value under `key` may have changed: a write of it,
    /// or the undo of a transaction. A reader that keeps a decoded copy of a key reads the
    /// key again only when this moves. A backend that does not track its keys gives a new
    /// number at every call.
    [[nodiscard]] virtual std::uint64_t revision(std::string_view key) const;
    /// Every stored key with its value, sorted by key (for tools and the driver's dump, not
    /// the game); none is left out, whatever its value.
    [[nodiscard]] virtual std::vector<Entry> entries() const = 0;

    /// Runs `change` as one transaction: its reads see the latest state of the store (no
    /// other writer can come between them and its writes) and its writes land together or
    /// not at all. An exception from `change` undoes its writes and passes on. A call made
    /// inside `change` joins the outer transaction.
    virtual void transaction(const std::function<void()>& change) = 0;

    /// Records `amount` as owed by `source` (a short name such as "spin"); returns the id of
    /// the record, unique for the life of the store and never 0.
    virtual std::int64_t recordOwed(std::string_view source, double amount) = 0;
    /// Removes a record; an id that is not recorded is ignored.
    virtual void clearOwed(std::int64_t id) = 0;
    /// Every owed record, oldest first.
    [[nodiscard]] virtual std::vector<OwedRecord> owedWins() const = 0;
    /// Moves an owed record that cannot be paid (its credit would leave no usable balance)
    /// out of the owed ones: kept in the store for whoever looks into it, never paid, never
    /// in the way of a start. An id that is not recorded is ignored.
    virtual void setAsideOwed(std::int64_t id) = 0;
    /// Every record set aside, oldest first.
    [[nodiscard]] virtual std::vector<OwedRecord> setAsideWins() const = 0;

    /// Changes committed since the store was made: a write (of a key or an owed record)
    /// outside a transaction counts one, an outermost transaction that wrote anything counts
    /// one, and one that wrote nothing counts none. A store on disk syncs once for each, so
    /// this is what a piece of play costs the disk. A backend that does not count gives 0.
    [[nodiscard]] virtual std::uint64_t commits() const { return 0; }

private:
    mutable std::uint64_t untrackedRevision_ = 0;
};

}  // namespace bv
