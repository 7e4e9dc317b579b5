#pragma once
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "runtime/log.h"
#include "runtime/settings_store.h"

namespace bv {

class World;

/// The flagship's bet ladder as the store holds it under "maxBetVal" (see bet_ladder.h for
/// the text), kept parsed in memory: one per world, shared by the machine's ladder refresh,
/// the level-up raise and the video reward.
///
/// The stored text is read and parsed again only when the store's revision of the key has
/// moved (someone else wrote it: a driver script, a test), so a refresh costs the same
/// however long the ladder has grown. A raise appends its entry to the stored text instead
/// of writing the whole text, and writes nothing when the text would stay the same. A text
/// with a piece that does not convert is parsed again (and logged again) at every read,
/// until a raise stores the ladder back without it.
///
///   StoredLadder& ladder = StoredLadder::of(world());
///   switch (ladder.refresh()) {
///       case StoredLadder::Held::Blank: ladder.store(betVal); break;  // the first start
///       case StoredLadder::Held::NoBet: break;                          // keep the one in hand
///       case StoredLadder::Held::Bets: ladder.follow(betVal, mark_); break;
///   }
///   const std::optional<int> top = ladder.raise(3000);                  // a level-up
class StoredLadder {
public:
    /// The largest bet the stored text holds (each entry reads as a 32-bit int): a raise
    /// that would pass it stops there.
    static constexpr int kTopBet = INT_MAX;

    /// What the key holds.
    enum class Held {
        Blank,  ///< the key is absent or holds the empty text
        NoBet,  ///< a text in which no piece reads as a bet
        Bets,   ///< at least one bet
    };

    /// Where a copy of the ladder stands: what `follow` last brought it to.
    struct Mark {
        std::uint64_t generation = 0;
        std::size_t size = 0;
    };

    StoredLadder(SettingsStore& store, Log& log);
    /// For World::kept.
    explicit StoredLadder(World& world);
    /// The world's ladder, made on first use.
    [[nodiscard]] static StoredLadder& of(World& world);

    /// Reads the key again if it has moved since the last look; says what it holds.
    Held refresh();
    /// The ladder as of the last refresh, store or raise.
    [[nodiscard]] const std::vector<int>& bets() const { return bets_; }

    /// Stores `ladder` as the whole text ("3,10,50").
    void store(std::span<const int> ladder);

    /// Raises the top bet: the new top is the last entry + `step` (a positive raise), or
    /// kTopBet where that would pass it; it is appended unless the ladder holds it already,
    /// and the ladder is stored (a text that held unreadable pieces is stored whole without
    /// them). Returns the new top, to show to the player; none when the ladder holds no bet
    /// (nothing is stored).
    std::optional<int> raise(int step);

    /// Brings `copy` (a holder's own list, such as the machine's betVal) to the ladder of the
    /// last refresh: when `copy` is the ladder as `mark` left it, only the entries raised
    /// since are appended; otherwise it is copied whole. `mark` then records the new state.
    void follow(std::vector<int>& copy, Mark& mark) const;

private:
    void read();

    SettingsStore& store_;
    Log& log_;
    std::vector<int> bets_;
    bool loaded_ = false;
    std::uint64_t seenRevision_ = 0;  ///< the store's revision of the key when last read or written
    Held held_ = Held::Blank;
    bool clean_ = false;      ///< the stored text is exactly bets_ joined by ","
    bool ascending_ = true;   ///< bets_ rises strictly, so a raised top is never held already
    std::uint64_t generation_ = 0;  ///< moves whenever bets_ is replaced rather than appended to
};

}  // namespace bv
