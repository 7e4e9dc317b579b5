// The par sheet against a count of every draw a spin makes, one by one: odds and symbolOdd
// (0 to 99 each), the three stop draws read as the controller reads them, the wheel's twelve
// segments and the overlay's draw of 0 to 99. The sheet's fractions must equal the counts
// exactly, at a bet of 1 and at the top of the starting ladder.
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "machine_data/machine_loader.h"
#include "math/par_sheet.h"
#include "machine_data/paytable_evaluator.h"
#include "machine_data/reel_rules.h"

namespace bv::test {
namespace {

constexpr std::array<int, 12> kPrizes{20000, 12000, 50000, 1000, 3000, 10000, 4000, 5000, 2000, 25000, 3000, 7000};
constexpr int kPrizeSum = 142000;
constexpr std::int64_t kSegments = kPrizes.size();

/// What a count of every draw finds. Spin counts are over `spins` draws (100 x 100 x n^3);
/// outcome counts over spins x the wheel's segments; overlay kinds over spins x 100.
struct Counted {
    std::int64_t spins = 0;
    std::vector<std::int64_t> rowSpins;
    std::vector<Int128> rowPays;  // sum of pays over the row's spins
    std::int64_t hit = 0, wheel = 0, coin = 0, overlay = 0, bigWinDraws = 0;
    std::map<std::pair<std::int64_t, std::int64_t>, std::int64_t> outcomes;  // (pays, prize)
};

Counted countEveryDraw(const MachineData& data) {
    const int n = data.draw.count;
    const auto un = static_cast<std::size_t>(n);
    // How often each line of draw positions comes up, over every odds, symbolOdd and r1, r2, r3.
    std::vector<std::int64_t> lines(un * un * un, 0);
    std::array<std::vector<std::size_t>, 3> at;
    for (auto& reel : at) reel.resize(un);
    for (int odds = 0; odds < 100; ++odds) {
        for (int symbolOdd = 0; symbolOdd < 100; ++symbolOdd) {
            for (int reel = 0; reel < 3; ++reel)
                for (int r = 0; r < n; ++r)
                    at[static_cast<std::size_t>(reel)][static_cast<std::size_t>(r)] = static_cast<std::size_t>(
                        halfStepsOf(reelStop(data, reel, data.draw.first + r, odds, symbolOdd)) - data.draw.first);
            for (std::size_t r1 = 0; r1 < un; ++r1)
                for (std::size_t r2 = 0; r2 < un; ++r2)
                    for (std::size_t r3 = 0; r3 < un; ++r3) ++lines[(at[0][r1] * un + at[1][r2]) * un + at[2][r3]];
        }
    }
    Counted c;
    c.spins = std::int64_t{100} * 100 * n * n * n;
    c.rowSpins.assign(data.rows.size(), 0);
    c.rowPays.assign(data.rows.size(), 0);
    const auto stop = [&](std::size_t pos) { return (data.draw.first + static_cast<int>(pos)) * 0.5; };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::int64_t k = lines[i];
        if (k == 0) continue;
        // The readable evaluator, row by row, not the lookup table the sheet reads.
        const Evaluation e = evaluateByRows(data, stop(i / (un * un)), stop(i / un % un), stop(i % un));
        const auto entry = static_cast<std::size_t>(e.entry);
        c.rowSpins[entry] += k;
        c.rowPays[entry] += Int128{k} * e.pays;
        if (e.pays > 0 || e.wheel) c.hit += k;
        if (e.coin) c.coin += k;
        if (e.overlay) {
            c.overlay += k;
            for (int draw = 0; draw < 100; ++draw) c.bigWinDraws += draw < 50 ? k : 0;
        }
        if (e.wheel) {
            c.wheel += k;
            for (int prize : kPrizes) c.outcomes[{e.pays, prize}] += k;
        } else {
            c.outcomes[{e.pays, 0}] += k * kSegments;
        }
    }
    return c;
}

/// a/b == count/of, by cross-multiplying.
::testing::AssertionResult equals(const Fraction& f, Int128 count, Int128 of) {
    if (f.numerator() * of == count * f.denominator()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << f.text() << " is not " << int128Text(count) << "/" << int128Text(of);
}

class CountedMachine : public ::testing::TestWithParam<const char*> {};

TEST_P(CountedMachine, TheSheetIsTheCountOfEveryDraw) {
    const MachineData data = loadMachine(GetParam());
    const Counted c = countEveryDraw(data);
    const std::vector<std::int64_t> bets{1, startingBets(data).back()};
    const std::vector<ParSheet> sheets = computeParSheets(data, bets, kPrizes);
    const Int128 outcomeSpins = Int128{c.spins} * kSegments;

    for (const ParSheet& s : sheets) {
        SCOPED_TRACE("bet " + std::to_string(s.bet));
        ASSERT_EQ(s.rows.size(), data.rows.size());
        Int128 paytable = 0;
        for (std::size_t i = 0; i < s.rows.size(); ++i) {
            SCOPED_TRACE(s.rows[i].name);
            EXPECT_TRUE(equals(s.rows[i].exactProbability, c.rowSpins[i], c.spins));
            EXPECT_TRUE(equals(s.rows[i].paytableContribution, c.rowPays[i], c.spins));
            const Int128 wheelCredits = data.rows[i].wheel ? Int128{c.rowSpins[i]} * kPrizeSum : 0;
            EXPECT_TRUE(equals(s.rows[i].exactContribution, c.rowPays[i] * kSegments * s.bet + wheelCredits,
                               outcomeSpins * s.bet));
            paytable += c.rowPays[i];
        }
        EXPECT_TRUE(equals(s.paytableRtp, paytable, c.spins));
        EXPECT_TRUE(equals(s.exactHitFrequency, c.hit, c.spins));
        EXPECT_TRUE(equals(s.exactWheelProbability, c.wheel, c.spins));
        EXPECT_TRUE(equals(s.coinBurstProbability, c.coin, c.spins));
        EXPECT_TRUE(equals(s.overlayProbability, c.overlay, c.spins));
        EXPECT_TRUE(equals(s.bigWinProbability, c.bigWinDraws, Int128{c.spins} * 100));
        EXPECT_TRUE(equals(s.awesomeWinProbability, Int128{c.overlay} * 100 - c.bigWinDraws, Int128{c.spins} * 100));
        EXPECT_TRUE(equals(s.wheelCreditsPerSpin, Int128{c.wheel} * kPrizeSum, outcomeSpins));

        // Every spin and segment once: the credits they win, the largest, the spread.
        Int128 credits = 0;
        std::int64_t largest = 0;
        for (const auto& [key, k] : c.outcomes) {
            credits += Int128{k} * (key.first * s.bet + key.second);
            largest = std::max(largest, key.first * s.bet + key.second);
        }
        EXPECT_TRUE(equals(s.exactRtp, credits, outcomeSpins * s.bet));
        EXPECT_EQ(s.largestWin, largest);
        long double mean = static_cast<long double>(credits) / static_cast<long double>(outcomeSpins) / s.bet;
        long double squares = 0;
        for (const auto& [key, k] : c.outcomes) {
            const long double ret = key.first + static_cast<long double>(key.second) / s.bet - mean;
            squares += ret * ret * k / static_cast<long double>(outcomeSpins);
        }
        EXPECT_NEAR(s.volatility, std::sqrt(static_cast<double>(squares)), 1e-9 * s.volatility);

        // The outcome list a session samples from is the same law; the line pays are the
        // outcomes without a wheel prize (every shipped prize is above 0).
        std::size_t lineOutcomes = 0;
        for (const auto& [key, k] : c.outcomes) {
            if (key.second != 0) continue;
            ++lineOutcomes;
            EXPECT_NEAR(s.linePays.at(key.first), static_cast<double>(k) / static_cast<double>(outcomeSpins), 1e-15);
        }
        EXPECT_EQ(s.linePays.size(), lineOutcomes);
        ASSERT_EQ(s.outcomes.size(), c.outcomes.size());
        auto expected = c.outcomes.begin();
        for (const ParOutcome& o : s.outcomes) {
            EXPECT_EQ(o.pays, expected->first.first);
            EXPECT_EQ(o.wheelPrize, expected->first.second);
            EXPECT_TRUE(equals(o.probability, expected->second, outcomeSpins));
            ++expected;
        }
    }
}

// The flagship; machine15, whose rows pay products of wild factors; machine13, whose bands
// leave reels 1 and 2 to their draw, whose draw starts at -1 and which nudges before paying.
INSTANTIATE_TEST_SUITE_P(Shipped, CountedMachine, ::testing::Values("machine2", "machine15", "machine13"),
                         [](const auto& param) { return std::string(param.param); });

}  // namespace
}  // namespace bv::test
