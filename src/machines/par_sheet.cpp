/*
 * Works out a machine's expected return by exact enumeration instead of simulated spins, and
 * prints the result as text, JSON or CSV. stopLaw builds the probability of each triple of drawn
 * stops, mixing the random draw with the band table. computeParSheet then evaluates each possible
 * triple once and adds its probability to the paytable row that decides it. Positions along a reel
 * count half stops from draw.first, and every table here is indexed that way. The three writers
 * only read the finished ParSheet.
 */
#include "machines/par_sheet.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <optional>
#include <vector>
#include <nlohmann/json.hpp>
#include <sstream>

#include "machines/paytable_evaluator.h"
#include "machines/reel_rules.h"

namespace bv {

namespace {

constexpr int kDrawValues = 100;  // odds and symbolOdd are each drawn from 0 to 99

/// The joint law of the three stops, one probability per triple of draw positions (position
/// p is stop (draw.first + p) / 2), reel 1 slowest: the lookup order of the outcome table.
struct StopLaw {
    // Draw positions per reel; p holds n * n * n entries.
    int n = 0;
    std::vector<double> p;
    double forcedShare = 0;
    // Unpacks an index as three base-n digits. With n = 4 and draw.first = -1, index 27 is 1*16 +
    // 2*4 + 3, so positions 1, 2, 3 and stops 0, 0.5, 1.
    [[nodiscard]] std::array<double, 3> stops(const MachineData& data, std::size_t index) const {
        const auto n3 = static_cast<std::size_t>(n);
        const auto stop = [&](std::size_t pos) { return (data.draw.first + static_cast<int>(pos)) * 0.5; };
        return {stop(index / (n3 * n3)), stop(index / n3 % n3), stop(index % n3)};
    }
};

// The inverse of the stop formula in StopLaw. A stop below draw.first would wrap to a huge index,
// and callers in this namespace index with the result unchecked, so they may pass only stops
// inside the draw positions.
std::size_t positionOf(const MachineData& data, double stop) {
    return static_cast<std::size_t>(halfStepsOf(stop) - data.draw.first);
}

/// One reel's stop law over draw positions: its random stop draw (a replacement moves a
/// value's share), or all on one stop.
using ReelLaw = std::vector<double>;

ReelLaw randomStops(const MachineData& data, int reel) {
    const DrawRange range = stopDrawRange(data);
    ReelLaw out(static_cast<std::size_t>(data.draw.count), 0.0);
    const double each = 1.0 / (range.maxExclusive - range.min);
    // Shares are added, not assigned, because several draws may land on one stop: two draws out of
    // four on the same stop give it 0.5.
    for (int r = range.min; r < range.maxExclusive; ++r) out[positionOf(data, stopFromDraw(data, reel, r))] += each;
    return out;
}

/// The random draw unless `odds` forces the band table, whose band (chosen by symbolOdd,
/// shared by the reels) may still leave a reel to its draw. symbolOdd values that pick the
/// same stops are taken together.
StopLaw stopLaw(const MachineData& data) {
    StopLaw law;
    law.n = data.draw.count;
    const auto n = static_cast<std::size_t>(law.n);
    law.p.assign(n * n * n, 0.0);
    std::array<ReelLaw, 3> random;
    for (int reel = 0; reel < 3; ++reel) random[static_cast<std::size_t>(reel)] = randomStops(data, reel);
    // Adds one weighted scenario in which the reels are independent. The sum of scenarios is not
    // independent, since one symbolOdd picks the band for all three reels; that is why the law is
    // kept per triple and not per reel.
    auto add = [&](const std::array<ReelLaw, 3>& reels, double weight) {
        for (std::size_t a = 0; a < n; ++a) {
            if (reels[0][a] == 0) continue;
            for (std::size_t b = 0; b < n; ++b) {
                const double ab = weight * reels[0][a] * reels[1][b];
                if (ab == 0) continue;
                // The row offset must match the index order that StopLaw::stops unpacks.
                double* row = &law.p[(a * n + b) * n];
                for (std::size_t c = 0; c < n; ++c) row[c] += ab * reels[2][c];
            }
        }
    };
    int forced = 0;
    for (int odds = 0; odds < kDrawValues; ++odds) forced += isForced(data, odds) ? 1 : 0;
    law.forcedShare = static_cast<double>(forced) / kDrawValues;
    add(random, 1 - law.forcedShare);
    if (forced == 0) return law;
    std::map<std::array<std::optional<double>, 3>, int> bands;  // the stops a band gives -> its symbolOdd values
    for (int symbolOdd = 0; symbolOdd < kDrawValues; ++symbolOdd)
        ++bands[{forcedStop(data, 0, symbolOdd), forcedStop(data, 1, symbolOdd), forcedStop(data, 2, symbolOdd)}];
    for (const auto& [stops, values] : bands) {
        std::array<ReelLaw, 3> reels;
        for (std::size_t reel = 0; reel < 3; ++reel) {
            if (stops[reel]) {
                reels[reel].assign(n, 0.0);
                reels[reel][positionOf(data, *stops[reel])] = 1.0;
            } else {
                reels[reel] = random[reel];
            }
        }
        // With 30 forcing odds values and a band covering 20 symbolOdd values, the weight is 0.3 *
        // 20 / 100 = 0.06. The band weights add up to forcedShare, so the whole law sums to 1.
        add(reels, law.forcedShare * values / kDrawValues);
    }
    return law;
}

}  // namespace

ParSheet computeParSheet(const MachineData& data, std::int64_t bet, std::span<const int> wheelPrizes) {
    ParSheet sheet;
    sheet.machine = data.name;
    sheet.bet = bet;
    double prizeSum = 0, prizeSquares = 0;
    for (int p : wheelPrizes) {
        prizeSum += p;
        prizeSquares += static_cast<double>(p) * p;
    }
    // With no prizes the divisor is 1, which makes the mean 0 and not 0/0.
    const double n = wheelPrizes.empty() ? 1.0 : static_cast<double>(wheelPrizes.size());
    sheet.hasWheel = std::any_of(data.rows.begin(), data.rows.end(), [](const PaytableRow& r) { return r.wheel; });
    if (sheet.hasWheel) sheet.wheelMeanPrize = prizeSum / n;
    const double wheelMeanReturn = sheet.wheelMeanPrize / static_cast<double>(bet);
    // The mean of the squares, not the square of the mean, or the spread between prizes would drop
    // out of the volatility. Prizes 100 and 300 at bet 50 return 4 on average, but their mean
    // square is 20, not 16.
    const double wheelSquareReturn = prizeSquares / n / (static_cast<double>(bet) * static_cast<double>(bet));

    for (const auto& row : data.rows) {
        std::string by;
        for (int t : row.factors) by += (by.empty() ? "" : "*") + data.factors[static_cast<std::size_t>(t)].name;
        // Pays 2 with factors m and p reads "2*m*p"; pays 1 leaves just "m*p".
        if (!by.empty() && row.pays != 1) by = std::to_string(row.pays) + "*" + by;
        // Rows keep the order of data.rows, because the evaluation's entry is used below as an
        // index into them.
        sheet.rows.push_back({row.number, row.name, row.pays, by, row.wheel, 0, 0});
    }
    double meanSquare = 0;
    const StopLaw law = stopLaw(data);
    sheet.forcedProbability = law.forcedShare;
    const auto n3 = static_cast<std::size_t>(law.n);
    for (auto& reel : sheet.reelStops) reel.assign(n3, 0.0);
    for (std::size_t i = 0; i < law.p.size(); ++i) {
        const double p = law.p[i];
        if (p == 0) continue;
        const std::array<double, 3> stops = law.stops(data, i);
        const Evaluation e = evaluate(data, stops[0], stops[1], stops[2]);
        for (std::size_t r = 0; r < 3; ++r) {
            const auto at = static_cast<std::size_t>(halfStepsOf(e.stops[r]) - data.draw.first);
            // A nudge can carry a reel outside the draw positions. One below the first wraps to a
            // large value, so this single test drops both ends, and that reel's law then sums to
            // less than 1.
            if (at < n3) sheet.reelStops[r][at] += p;
        }
        ParRow& row = sheet.rows[static_cast<std::size_t>(e.entry)];
        row.probability += p;
        // Both kinds of return are in bets: pays is already a multiple of the bet, while wheel
        // credits were divided by it above.
        const double ret = e.wheel ? wheelMeanReturn : static_cast<double>(e.pays);
        row.contribution += p * ret;
        meanSquare += p * (e.wheel ? wheelSquareReturn : ret * ret);
        if (e.wheel) sheet.wheelProbability += p;
        if (e.wheel || e.pays > 0) sheet.hitFrequency += p;
    }
    for (const auto& row : sheet.rows) sheet.rtp += row.contribution;
    // Mean square less squared mean. A game paying 5 bets with probability 0.1 has 2.5 - 0.25 =
    // 2.25, so a volatility of 1.5. Rounding can push a near-zero variance below 0, where the
    // square root would be NaN.
    sheet.volatility = std::sqrt(std::max(0.0, meanSquare - sheet.rtp * sheet.rtp));
    return sheet;
}

std::string parSheetText(const ParSheet& s) {
    std::ostringstream o;
    o << std::fixed;
    o << "Par sheet: " << s.machine << ", bet " << s.bet << " (base game)\n";
    o << std::setprecision(4) << "RTP            " << s.rtp * 100 << " %\n";
    o << "Hit frequency  " << s.hitFrequency * 100 << " %\n";
    o << "Volatility     " << s.volatility << " bets (standard deviation of one spin)\n";
    o << "Forced spins   " << s.forcedProbability * 100 << " %\n";
    if (s.hasWheel)
        o << "Wheel          " << s.wheelProbability * 100 << " % of spins, mean prize " << std::setprecision(2)
          << s.wheelMeanPrize << " credits\n";
    o << "\n";
    o << " row  pays  probability   contribution  name\n";
    for (const auto& r : s.rows) {
        // The width applies to one field only and is set again each time, while precision sticks.
        // Row figures are fractions, unlike the percentages above.
        o << std::setw(4) << r.number << "  " << std::setw(4) << (r.wheel ? std::string("whl") : !r.paysBy.empty() ? r.paysBy : std::to_string(r.pays))
          << "  " << std::setprecision(8) << std::setw(11) << r.probability << "  " << std::setw(12) << r.contribution
          << "  " << r.name << "\n";
    }
    return o.str();
}

// Keys keep their insertion order. The wheel keys are absent without a wheel row, and a row's pays
// is a number, or a string when it is a product of factors.
std::string parSheetJson(const ParSheet& s) {
    nlohmann::ordered_json j;
    j["machine"] = s.machine;
    j["bet"] = s.bet;
    j["rtp"] = s.rtp;
    j["hitFrequency"] = s.hitFrequency;
    j["volatility"] = s.volatility;
    j["forcedProbability"] = s.forcedProbability;
    if (s.hasWheel) {
        j["wheelProbability"] = s.wheelProbability;
        j["wheelMeanPrize"] = s.wheelMeanPrize;
    }
    j["rows"] = nlohmann::ordered_json::array();
    for (const auto& r : s.rows)
        j["rows"].push_back({{"row", r.number}, {"name", r.name}, {"pays", r.paysBy.empty() ? nlohmann::ordered_json(r.pays) : nlohmann::ordered_json(r.paysBy)},
                             {"wheel", r.wheel},
                             {"probability", r.probability}, {"contribution", r.contribution}});
    return j.dump(2) + "\n";
}

std::string parSheetCsv(const ParSheet& s) {
    std::ostringstream o;
    o << std::setprecision(12);
    o << "row,name,pays,wheel,probability,contribution\n";
    for (const auto& r : s.rows) {
        std::string name = r.name;
        // A name is quoted as CSV wants, doubling any quote inside it.
        std::string quoted = "\"";
        for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        quoted += "\"";
        o << r.number << "," << quoted << "," << (r.paysBy.empty() ? std::to_string(r.pays) : r.paysBy) << "," << (r.wheel ? "true" : "false") << "," << r.probability
          << "," << r.contribution << "\n";
    }
    // The total reuses the columns: hit frequency stands under probability and RTP under
    // contribution, with pays and wheel left empty.
    o << "total,\"RTP\",,," << s.hitFrequency << "," << s.rtp << "\n";
    return o.str();
}

}  // namespace bv
