/*
 * Keeps a parsed copy of one stored text in step with the store. A changed revision makes refresh
 * parse the text again, while store and raise write the text and the copy together and then note
 * the revision, so their own writes cause no new parse. Replacing the list moves a generation
 * number and appending does not, which lets follow extend a holder's copy by the new entries
 * alone.
 */
#include "player/bet_ladder_store.h"

#include <algorithm>
#include <functional>
#include <string>

#include "player/bet_ladder.h"
#include "player/player_keys.h"
#include "runtime/world.h"

namespace bv {

StoredLadder::StoredLadder(SettingsStore& store, Log& log) : store_(store), log_(log) {}

StoredLadder::StoredLadder(World& world) : StoredLadder(world.store(), world.log()) {}

StoredLadder& StoredLadder::of(World& world) { return world.kept<StoredLadder>(); }

StoredLadder::Held StoredLadder::refresh() {
    // A text such as "3, 10" parses but is not the joined form, so it too is read again at each
    // call until it is rewritten.
    const bool cached = loaded_ && (clean_ || held_ == Held::Blank);
    if (!cached || store_.revision(keys::kMaxBetVal) != seenRevision_) read();
    return held_;
}

void StoredLadder::read() {
    seenRevision_ = store_.revision(keys::kMaxBetVal);
    const std::string text = store_.getString(keys::kMaxBetVal, "");
    bets_ = parseLadder(text, log_);
    held_ = text.empty() ? Held::Blank : bets_.empty() ? Held::NoBet : Held::Bets;
    clean_ = !bets_.empty() && joinLadder(bets_) == text;
    // Looks for neighbours that are equal or falling: 3,10,10 is not ascending, an empty or
    // one-entry list is.
    ascending_ = std::adjacent_find(bets_.begin(), bets_.end(), std::greater_equal<>()) == bets_.end();
    loaded_ = true;
    ++generation_;
}

void StoredLadder::store(std::span<const int> ladder) {
    store_.setString(keys::kMaxBetVal, joinLadder(ladder));
    bets_.assign(ladder.begin(), ladder.end());
    held_ = bets_.empty() ? Held::Blank : Held::Bets;
    clean_ = !bets_.empty();
    ascending_ = std::adjacent_find(bets_.begin(), bets_.end(), std::greater_equal<>()) == bets_.end();
    loaded_ = true;
    ++generation_;
    seenRevision_ = store_.revision(keys::kMaxBetVal);
}

std::optional<int> StoredLadder::raise(int step) {
    if (refresh() != Held::Bets) return std::nullopt;
    const int last = bets_.back();
    // Compared by subtraction so that the sum cannot overflow: last 2147483000 with step 3000 is
    // above 2147480647 and gives 2147483647.
    const int top = last > kTopBet - step ? kTopBet : last + step;
    // Above a strictly rising ladder's last entry nothing is held; otherwise look.
    const bool held = ascending_ ? top == last : std::find(bets_.begin(), bets_.end(), top) != bets_.end();
    if (!held) bets_.push_back(top);
    if (!clean_) {
        store_.setString(keys::kMaxBetVal, joinLadder(bets_));
        clean_ = true;
    } else if (!held) {
        // Built piece by piece: g++ 12 warns falsely (-Wrestrict) on "," + text.
        std::string entry(1, ',');
        entry += std::to_string(top);
        store_.appendString(keys::kMaxBetVal, entry);
    }
    seenRevision_ = store_.revision(keys::kMaxBetVal);
    return top;
}

void StoredLadder::follow(std::vector<int>& copy, Mark& mark) const {
    // Only the size and the last entry are compared, so a holder must not edit earlier entries of
    // its copy.
    const bool asMarked = mark.generation == generation_ && copy.size() == mark.size && mark.size <= bets_.size() &&
                          (mark.size == 0 || copy.back() == bets_[mark.size - 1]);
    if (asMarked)
        copy.insert(copy.end(), bets_.begin() + static_cast<std::ptrdiff_t>(mark.size), bets_.end());
    else
        copy = bets_;
    mark = {generation_, bets_.size()};
}

}  // namespace bv
