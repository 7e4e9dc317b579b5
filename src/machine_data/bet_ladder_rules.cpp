/*
 * Picks positions on a bet ladder from the player's balance and adds or removes the two highest
 * bets as the balance crosses their limits.
 */
#include "machine_data/bet_ladder_rules.h"

#include <algorithm>

namespace bv {

const std::vector<int>& creationLadder(bool storedLadder) {
    static const std::vector<int> kTemplate{3, 10, 50, 100, 250, 500, 1000, 10000, 25000, 50000};
    static const std::vector<int> kStored{3, 10, 50, 100, 250, 500, 1000, 10000, 25000, 50000, 75000, 100000};
    return storedLadder ? kStored : kTemplate;
}

// Relies on the ascending order: on 3, 10, 50 a balance of 20 covers 3 and 10, giving index 1.
int highestCoveredBet(const std::vector<int>& ladder, double balance, int fallback) {
    int best = fallback;
    for (std::size_t i = 0; i < ladder.size(); ++i)
        if (balance >= ladder[i]) best = static_cast<int>(i);
    return best;
}

// Stepping up from the last bet, or to one the balance does not cover, wraps to the lowest.
int betUpIndex(const std::vector<int>& ladder, int betId, double balance) {
    const auto next = static_cast<std::size_t>(betId) + 1;
    if (betId < 0 || next >= ladder.size()) return 0;
    return balance >= ladder[next] ? betId + 1 : 0;
}

int betDownIndex(const std::vector<int>& ladder, int betId, double balance) {
    if (betId != 0) return std::clamp(betId - 1, 0, std::max(0, static_cast<int>(ladder.size()) - 1));
    return highestCoveredBet(ladder, balance, 0);
}

namespace {

void keepWhile(std::vector<int>& ladder, int bet, bool due) {
    const bool held = std::find(ladder.begin(), ladder.end(), bet) != ladder.end();
    if (due && !held) ladder.push_back(bet);
    if (!due && held) std::erase(ladder, bet);
}

}  // namespace

// 75000 is handled before 100000, so appending both keeps the ladder ascending. An empty ladder
// leaves `betId` at 0.
void refreshBalanceLadder(std::vector<int>& ladder, int& betId, double balance) {
    keepWhile(ladder, 75000, balance > 1'000'000);
    keepWhile(ladder, 100000, balance > 10'000'000);
    const int last = static_cast<int>(ladder.size()) - 1;
    if (betId > last) betId = std::max(0, last);
}

}  // namespace bv
