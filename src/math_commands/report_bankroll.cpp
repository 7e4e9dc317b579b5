#include "math_commands/report_bankroll.h"

#include <algorithm>
#include <stdexcept>

#include "math/parallel_run.h"

namespace bv {

BankrollFan bankrollFan(const BankrollTable& table, std::int64_t balance, std::uint64_t spins, std::uint64_t players,
                        std::uint64_t seed) {
    if (players == 0) throw std::invalid_argument("a bankroll fan needs at least one player");
    BankrollFan fan{.startBalance = balance, .players = players, .seed = seed, .spins = {}, .end = {}};
    std::vector<SampleStream> streams;
    streams.reserve(players);
    for (std::uint64_t k = 0; k < players; ++k) streams.emplace_back(partSeed(seed, k));
    BankrollResults now;
    now.balance.assign(players, balance);
    now.spins.assign(players, 0);

    std::vector<std::int64_t> column(players);
    std::uint64_t broke = 0;
    const auto look = [&] {
        // The percentiles from the lowest up, each nth_element on what lies above the last.
        column = now.balance;
        BankrollFan::Spin s;
        auto from = column.begin();
        for (std::size_t i = 0; i < BankrollFan::kPercentiles.size(); ++i) {
            const auto at = column.begin() +
                            static_cast<std::ptrdiff_t>(nearestRankIndex(players, static_cast<std::uint64_t>(BankrollFan::kPercentiles[i])));
            std::nth_element(from, at, column.end());
            s.balance[i] = *at;
            from = at;
        }
        s.broke = static_cast<double>(broke) / static_cast<double>(players);
        fan.spins.push_back(s);
    };
    look();
    // Spin by spin over all players: one spin of a session played alone is the same draw
    // as in a session played whole, so each player's path is the one `math session` plays.
    for (std::uint64_t spin = 1; spin <= spins; ++spin) {
        for (std::uint64_t k = 0; k < players; ++k) {
            if (now.spins[k] + 1 < spin) continue;  // broke before: stays where it stopped
            const BankrollTable::Player p = table.play(now.balance[k], 1, streams[k]);
            now.balance[k] = p.balance;
            now.spins[k] += p.spins;
            if (p.spins == 0) ++broke;
        }
        look();
    }
    fan.end = summarizeBankrolls(now, balance, spins);
    return fan;
}

}  // namespace bv
