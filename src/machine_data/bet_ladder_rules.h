#pragma once
#include <vector>

namespace bv {

// The bet ladder's arithmetic, apart from the store and the scene. A ladder is ascending;
// `betId` indexes it.

/// The ladder a machine controller starts with: the template's ten bets, or the twelve of a
/// machine whose ladder is the stored "maxBetVal" list (first stored from these).
[[nodiscard]] const std::vector<int>& creationLadder(bool storedLadder);

/// The highest index whose bet `balance` covers, or `fallback` when it covers none.
[[nodiscard]] int highestCoveredBet(const std::vector<int>& ladder, double balance, int fallback);

/// Bet up: the next index when there is one and `balance` covers it, otherwise 0.
[[nodiscard]] int betUpIndex(const std::vector<int>& ladder, int betId, double balance);

/// Bet down: one step down, or from the lowest bet to the highest bet `balance` covers.
[[nodiscard]] int betDownIndex(const std::vector<int>& ladder, int betId, double balance);

/// The template's refresh: 75000 is on the ladder exactly while the balance is above
/// 1,000,000 and 100000 while it is above 10,000,000 (appended when missing, removed when
/// not due). When the ladder shrinks under `betId`, `betId` moves to the last entry; the
/// bet amount itself is left alone.
void refreshBalanceLadder(std::vector<int>& ladder, int& betId, double balance);

}  // namespace bv
