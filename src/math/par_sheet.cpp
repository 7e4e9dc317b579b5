/*
 * Works out the exact return, hit rates, outcome distribution and spread of a machine's base game
 * by enumerating the draws instead of simulating spins. stopCounts weighs each triple of stop
 * positions by the number of draws that lead to it, tally evaluates the reachable triples and adds
 * up whole-number weights, and sheetAt turns those sums into the figures for one bet. The tally
 * holds nothing that depends on the bet, so computeParSheets builds it once and reads it for each
 * bet. Rounding enters only where sheetAt converts to floating point.
 */
#include "math/par_sheet.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "machine_data/bet_ladder_rules.h"
#include "machine_data/paytable_evaluator.h"
#include "machine_data/reel_rules.h"

namespace bv {

namespace {

constexpr int kDrawValues = 100;  // odds, symbolOdd and the win overlay are each drawn from 0 to 99

/// The joint law of the three stops as whole counts: weight[i] of the 100 x 100 x n^3
/// equally likely draws (odds, symbolOdd and three stop draws of n values) rest on triple i
/// of draw positions (position p is stop (draw.first + p) / 2), reel 1 slowest.
struct StopCounts {
    int n = 0;
    std::int64_t total = 0;
    std::vector<std::int64_t> weight;
    int forcedOdds = 0;  ///< odds values that force the band table
    // Undoes the index a * n^2 + b * n + c. With n = 4, index 27 is positions 1, 2 and 3: 27 / 16
    // = 1, 27 / 4 % 4 = 2 and 27 % 4 = 3.
    [[nodiscard]] std::array<double, 3> stops(const MachineData& data, std::size_t index) const {
        const auto n3 = static_cast<std::size_t>(n);
        // Half steps are exact in binary, so positionOf gets the same position back. With
        // draw.first = 1, position 3 is stop 2.0.
        const auto stop = [&](std::size_t pos) { return (data.draw.first + static_cast<int>(pos)) * 0.5; };
        return {stop(index / (n3 * n3)), stop(index / n3 % n3), stop(index % n3)};
    }
};

// The reverse of StopCounts::stops for one reel. A stop before draw.first gives a negative
// difference that the cast turns into a huge value, so a caller whose stop may lie outside the
// draw has to compare the result with n before indexing, as tally does.
std::size_t positionOf(const MachineData& data, double stop) {
    return static_cast<std::size_t>(halfStepsOf(stop) - data.draw.first);
}

/// One reel's draw values by the position they stop on (a replacement moves a value's count).
using ReelCounts = std::vector<std::int64_t>;

// The counts add up to the size of the draw range. stopCounts relies on that size being n, because
// it gives a reel held by its band a count of n to match.
ReelCounts randomStops(const MachineData& data, int reel) {
    const DrawRange range = stopDrawRange(data);
    ReelCounts out(static_cast<std::size_t>(data.draw.count), 0);
    for (int r = range.min; r < range.maxExclusive; ++r) ++out[positionOf(data, stopFromDraw(data, reel, r))];
    return out;
}

/// The random draw unless `odds` forces the band table, whose band (chosen by symbolOdd,
/// shared by the reels) may still leave a reel to its draw. symbolOdd values that pick the
/// same stops are taken together; a reel held by its band takes all n of its draw values.
StopCounts stopCounts(const MachineData& data) {
    StopCounts law;
    law.n = data.draw.count;
    const auto n = static_cast<std::size_t>(law.n);
    law.total = std::int64_t{kDrawValues} * kDrawValues * law.n * law.n * law.n;
    law.weight.assign(n * n * n, 0);
    std::array<ReelCounts, 3> random;
    for (int reel = 0; reel < 3; ++reel) random[static_cast<std::size_t>(reel)] = randomStops(data, reel);
    // Adds one case of the law: the product of the three reels' counts, times the number of (odds,
    // symbolOdd) pairs that lead to the case. The calls together must cover all 100 x 100 pairs,
    // or the weights no longer sum to total.
    auto add = [&](const std::array<ReelCounts, 3>& reels, std::int64_t times) {
        for (std::size_t a = 0; a < n; ++a) {
            if (reels[0][a] == 0) continue;
            for (std::size_t b = 0; b < n; ++b) {
                const std::int64_t ab = times * reels[0][a] * reels[1][b];
                if (ab == 0) continue;
                // The n weights that share the first two positions. This layout has to agree with
                // the index that StopCounts::stops takes apart.
                std::int64_t* row = &law.weight[(a * n + b) * n];
                for (std::size_t c = 0; c < n; ++c) row[c] += ab * reels[2][c];
            }
        }
    };
    for (int odds = 0; odds < kDrawValues; ++odds) law.forcedOdds += isForced(data, odds) ? 1 : 0;
    // An unforced spin does not use symbolOdd, so all 100 of its values count. With 30 forcing
    // odds values the random draw gets 70 x 100 = 7000 of the 10000 pairs.
    add(random, std::int64_t{kDrawValues - law.forcedOdds} * kDrawValues);
    if (law.forcedOdds == 0) return law;
    std::map<std::array<std::optional<double>, 3>, int> bands;  // the stops a band gives -> its symbolOdd values
    for (int symbolOdd = 0; symbolOdd < kDrawValues; ++symbolOdd)
        ++bands[{forcedStop(data, 0, symbolOdd), forcedStop(data, 1, symbolOdd), forcedStop(data, 2, symbolOdd)}];
    for (const auto& [stops, values] : bands) {
        std::array<ReelCounts, 3> reels;
        for (std::size_t reel = 0; reel < 3; ++reel) {
            if (stops[reel]) {
                reels[reel].assign(n, 0);
                // All n draw values rest on the one stop, so a forced case weighs n^3 per pair
                // just like the random one and total stays the common denominator.
                reels[reel][positionOf(data, *stops[reel])] = law.n;
            } else {
                reels[reel] = random[reel];
            }
        }
        // With 30 forcing odds values, a band that 12 symbolOdd values pick gets 30 x 12 = 360
        // pairs.
        add(reels, std::int64_t{law.forcedOdds} * values);
    }
    return law;
}

/// Everything the sheets need that does not depend on the bet, as whole counts over the
/// draws (`total`); outcome weights are over total x the wheel's segments.
struct Tally {
    std::int64_t total = 1;
    std::int64_t segments = 1;
    std::int64_t prizeSum = 0;
    std::int64_t topPrize = 0;
    int forcedOdds = 0;
    std::vector<std::int64_t> rowWeight;
    std::vector<Int128> rowPaysWeight;  ///< sum of weight x pays over the row's lines
    std::vector<std::int64_t> rowLargest;
    // Weights over total. They overlap: one spin can count in several of them.
    std::int64_t hit = 0, wheel = 0, coin = 0, overlay = 0;
    std::map<std::pair<std::int64_t, std::int64_t>, Int128> outcomes;  ///< (pays, prize) -> weight
    std::map<std::int64_t, std::int64_t> linePays;  ///< spins without the wheel: pays -> weight over total
    std::array<std::vector<std::int64_t>, 3> reelStops;
};

// Evaluates each triple of nonzero weight once. The row and flag sums are over total, but outcomes
// are over total x segments, so a wheel spin can be shared out among the segments without a
// division.
Tally tally(const MachineData& data, std::span<const int> wheelPrizes) {
    Tally t;
    // Without segments this is 1, matching the single prize of 0 put in below, so a wheel spin
    // keeps its full weight and the later divisions have no zero denominator.
    t.segments = wheelPrizes.empty() ? 1 : static_cast<std::int64_t>(wheelPrizes.size());
    std::map<std::int64_t, std::int64_t> prizeCounts;
    for (int p : wheelPrizes) {
        t.prizeSum += p;
        t.topPrize = std::max<std::int64_t>(t.topPrize, p);
        // Equal prizes are merged: segments 50, 50 and 100 become 50 twice and 100 once, hence two
        // outcomes per pays value.
        ++prizeCounts[p];
    }
    if (prizeCounts.empty()) prizeCounts[0] = 1;  // a wheel without segments pays nothing
    t.rowWeight.assign(data.rows.size(), 0);
    t.rowPaysWeight.assign(data.rows.size(), 0);
    t.rowLargest.assign(data.rows.size(), 0);

    const StopCounts law = stopCounts(data);
    t.total = law.total;
    t.forcedOdds = law.forcedOdds;
    const auto n = static_cast<std::size_t>(law.n);
    for (auto& reel : t.reelStops) reel.assign(n, 0);
    for (std::size_t i = 0; i < law.weight.size(); ++i) {
        const std::int64_t w = law.weight[i];
        if (w == 0) continue;
        const std::array<double, 3> stops = law.stops(data, i);
        const Evaluation e = evaluate(data, stops[0], stops[1], stops[2]);
        for (std::size_t r = 0; r < 3; ++r) {
            // The evaluated stops may differ from the drawn ones and lie outside the drawn
            // positions. Such a stop is not counted, so a reel's weights can sum to less than
            // total.
            const std::size_t at = positionOf(data, e.stops[r]);
            if (at < n) t.reelStops[r][at] += w;
        }
        const auto entry = static_cast<std::size_t>(e.entry);
        t.rowWeight[entry] += w;
        t.rowPaysWeight[entry] += Int128{w} * e.pays;
        t.rowLargest[entry] = std::max(t.rowLargest[entry], e.pays);
        // A spin that opens the wheel is a hit even when its line pays 0.
        if (e.wheel || e.pays > 0) t.hit += w;
        if (e.coin) t.coin += w;
        if (e.overlay) t.overlay += w;
        if (e.wheel) {
            t.wheel += w;
            // With segments 50, 50 and 100, prize 50 gets 2w and prize 100 gets w. Together that
            // is 3w, the same scale as the w x segments of a spin without the wheel.
            for (const auto& [prize, count] : prizeCounts) t.outcomes[{e.pays, prize}] += Int128{w} * count;
        } else {
            t.outcomes[{e.pays, 0}] += Int128{w} * t.segments;
            t.linePays[e.pays] += w;
        }
    }
    return t;
}

// Throws instead of wrapping when pays x bet + prize leaves 64 bits. sheetAt runs it on each
// outcome, so ParOutcome::win cannot overflow at the sheet's own bet.
std::int64_t checkedWin(std::int64_t pays, std::int64_t bet, std::int64_t prize) {
    std::int64_t win = 0;
    if (__builtin_mul_overflow(pays, bet, &win) || __builtin_add_overflow(win, prize, &win))
        throw std::overflow_error("at a bet of " + std::to_string(bet) + " the largest win does not fit in 64 bits");
    return win;
}

ParSheet sheetAt(const MachineData& data, const Tally& t, std::int64_t bet) {
    // Also keeps the divisions by bet below away from zero.
    if (bet < 1) throw std::invalid_argument("a par sheet's bet is 1 or more, not " + std::to_string(bet));
    ParSheet s;
    s.machine = data.name;
    s.bet = bet;
    // Decided by the paytable, not by wheelPrizes: a wheel row with an empty prize list still
    // gives a wheel, one worth 0 credits.
    s.hasWheel = std::any_of(data.rows.begin(), data.rows.end(), [](const PaytableRow& r) { return r.wheel; });
    const Int128 outcomeTotal = Int128{t.total} * t.segments;

    Int128 paysWeight = 0;
    for (const Int128 w : t.rowPaysWeight) paysWeight += w;
    s.paytableRtp = Fraction(paysWeight, t.total);
    // The chance of the wheel times its mean prize. If it opens in 1 of 100 spins with prizes 50,
    // 50 and 100, this is 1 x 200 / (100 x 3) = 2/3 credit a spin, which at a bet of 10 is a
    // wheelRtp of 1/15.
    s.wheelCreditsPerSpin = s.hasWheel ? Fraction(Int128{t.wheel} * t.prizeSum, outcomeTotal) : Fraction();
    s.wheelRtp = s.wheelCreditsPerSpin / bet;
    s.exactRtp = s.paytableRtp + s.wheelRtp;
    s.exactHitFrequency = Fraction(t.hit, t.total);
    s.exactWheelProbability = Fraction(t.wheel, t.total);
    s.coinBurstProbability = Fraction(t.coin, t.total);
    s.overlayProbability = Fraction(t.overlay, t.total);
    // The kind of overlay is a further draw from 0 to 99. The awesome win takes the remainder, so
    // the two kinds sum to overlayProbability exactly.
    s.bigWinProbability = s.overlayProbability * Fraction(kBigWinBelow, kDrawValues);
    s.awesomeWinProbability = s.overlayProbability - s.bigWinProbability;
    s.exactForcedProbability = Fraction(t.forcedOdds, kDrawValues);

    s.rtp = s.exactRtp.toDouble();
    s.hitFrequency = s.exactHitFrequency.toDouble();
    s.wheelProbability = s.exactWheelProbability.toDouble();
    s.forcedProbability = s.exactForcedProbability.toDouble();
    if (s.hasWheel) {
        s.wheelMeanPrize = static_cast<double>(t.prizeSum) / static_cast<double>(t.segments);
        s.wheelTopPrize = t.topPrize;
    }

    for (std::size_t i = 0; i < data.rows.size(); ++i) {
        const PaytableRow& row = data.rows[i];
        ParRow r;
        r.number = row.number;
        r.name = row.name;
        r.pays = row.pays;
        // Factors m and p give "m*p"; a row multiplier other than 1 then goes in front, as in
        // "2*m*p".
        for (int f : row.factors)
            r.paysBy += (r.paysBy.empty() ? "" : "*") + data.factors[static_cast<std::size_t>(f)].name;
        if (!r.paysBy.empty() && row.pays != 1) r.paysBy = std::to_string(row.pays) + "*" + r.paysBy;
        r.wheel = row.wheel;
        r.coin = showsCoin(row.mark);
        r.overlay = showsOverlay(row.mark);
        r.exactProbability = Fraction(t.rowWeight[i], t.total);
        r.paytableContribution = Fraction(t.rowPaysWeight[i], t.total);
        r.exactContribution = r.paytableContribution;
        if (row.wheel) r.exactContribution += Fraction(Int128{t.rowWeight[i]} * t.prizeSum, outcomeTotal) / bet;
        r.largestPays = t.rowLargest[i];
        r.probability = r.exactProbability.toDouble();
        r.contribution = r.exactContribution.toDouble();
        // A row has to beat 0, so largestPaysRow stays empty when no line pays, and parSheetText
        // then leaves the name out.
        if (r.largestPays > s.largestPays) {
            s.largestPays = r.largestPays;
            s.largestPaysRow = r.name;
        }
        s.rows.push_back(std::move(r));
    }

    // The deviation about the exact mean, over the few distinct outcomes.
    long double squares = 0;
    const long double mean = static_cast<long double>(s.rtp);
    for (const auto& [key, weight] : t.outcomes) {
        const auto& [pays, prize] = key;
        ParOutcome o{pays, prize, Fraction(weight, outcomeTotal)};
        // The return in bets, which is why the deviation changes with the bet: pays 5 with a prize
        // of 20 is 5 + 20 / 10 = 7 at a bet of 10, but 25 at a bet of 1.
        const long double ret =
            static_cast<long double>(pays) + static_cast<long double>(prize) / static_cast<long double>(bet);
        squares +=
            static_cast<long double>(weight) / static_cast<long double>(outcomeTotal) * (ret - mean) * (ret - mean);
        s.largestWin = std::max(s.largestWin, checkedWin(pays, bet, prize));
        s.outcomes.push_back(o);
    }
    s.volatility = static_cast<double>(std::sqrt(squares));
    // Over all spins, not just those without the wheel, so the values sum to 1 less the wheel's
    // probability.
    for (const auto& [pays, weight] : t.linePays) s.linePays[pays] = Fraction(weight, t.total).toDouble();

    for (std::size_t r = 0; r < 3; ++r) {
        s.reelStops[r].reserve(t.reelStops[r].size());
        for (const std::int64_t w : t.reelStops[r])
            s.reelStops[r].push_back(static_cast<double>(w) / static_cast<double>(t.total));
    }
    return s;
}

}  // namespace

RtpRange ParSheet::rtpRange(std::uint64_t spins) const {
    // With a volatility of 10 and 10,000 spins the half width is 1.96 x 10 / 100 = 0.196 bets. No
    // spins give an infinite range, and low is not held at 0, so it can be negative.
    const double half = spins == 0 ? INFINITY : kRangeZ * volatility / std::sqrt(static_cast<double>(spins));
    return {spins, rtp - half, rtp + half};
}

// The sheets come back in the order of bets. If one bet throws, no sheets are returned at all.
std::vector<ParSheet> computeParSheets(const MachineData& data, std::span<const std::int64_t> bets,
                                       std::span<const int> wheelPrizes) {
    const Tally t = tally(data, wheelPrizes);
    std::vector<ParSheet> out;
    out.reserve(bets.size());
    for (const std::int64_t bet : bets) out.push_back(sheetAt(data, t, bet));
    return out;
}

ParSheet computeParSheet(const MachineData& data, std::int64_t bet, std::span<const int> wheelPrizes) {
    return std::move(computeParSheets(data, std::span<const std::int64_t>(&bet, 1), wheelPrizes).front());
}

// Copies the ladder, widening its int bets to the 64 bits that computeParSheets takes.
std::vector<std::int64_t> startingBets(const MachineData& data) {
    const std::vector<int>& ladder = creationLadder(data.rules.storedLadder);
    return {ladder.begin(), ladder.end()};
}

}  // namespace bv
