#include "machines/par_sheet.h"

#include <cmath>
#include <iomanip>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "machines/paytable_evaluator.h"
#include "machines/reel_rules.h"

namespace bv {

namespace {

constexpr int kDrawValues = 100;  // odds and symbolOdd are each drawn from 0 to 99

/// Stop index -> probability, for one reel.
using StopOdds = std::map<double, double>;

StopOdds randomStops(const MachineData& data, int reel) {
    const DrawRange range = stopDrawRange(data);
    const double each = 1.0 / (range.maxExclusive - range.min);
    StopOdds out;
    for (int r = range.min; r < range.maxExclusive; ++r) out[stopFromDraw(data, reel, r)] += each;
    return out;
}

/// The joint law of the three stops: the random draw unless `odds` forces the band table,
/// whose row (chosen by symbolOdd, shared by the reels) may still leave a reel to its draw.
std::map<std::array<double, 3>, double> stopTriples(const MachineData& data, double& forcedShare) {
    std::array<StopOdds, 3> random;
    for (int reel = 0; reel < 3; ++reel) random[reel] = randomStops(data, reel);
    std::map<std::array<double, 3>, double> out;
    auto add = [&](const std::array<StopOdds, 3>& law, double weight) {
        for (auto& [a, pa] : law[0])
            for (auto& [b, pb] : law[1])
                for (auto& [c, pc] : law[2]) out[{a, b, c}] += weight * pa * pb * pc;
    };
    int forced = 0;
    for (int odds = 0; odds < kDrawValues; ++odds) forced += isForced(data, odds) ? 1 : 0;
    forcedShare = static_cast<double>(forced) / kDrawValues;
    add(random, 1 - forcedShare);
    if (forced == 0) return out;
    for (int symbolOdd = 0; symbolOdd < kDrawValues; ++symbolOdd) {
        std::array<StopOdds, 3> law;
        for (int reel = 0; reel < 3; ++reel) {
            if (auto stop = forcedStop(data, reel, symbolOdd))
                law[reel] = {{*stop, 1.0}};
            else
                law[reel] = random[reel];
        }
        add(law, forcedShare / kDrawValues);
    }
    return out;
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
    const double n = wheelPrizes.empty() ? 1.0 : static_cast<double>(wheelPrizes.size());
    sheet.wheelMeanPrize = prizeSum / n;
    const double wheelMeanReturn = sheet.wheelMeanPrize / static_cast<double>(bet);
    const double wheelSquareReturn = prizeSquares / n / (static_cast<double>(bet) * static_cast<double>(bet));

    for (const auto& row : data.rows) {
        std::string by;
        for (int t : row.factors) by += (by.empty() ? "" : "*") + data.factors[static_cast<std::size_t>(t)].name;
        if (!by.empty() && row.pays != 1) by = std::to_string(row.pays) + "*" + by;
        sheet.rows.push_back({row.number, row.name, row.pays, by, row.wheel, 0, 0});
    }
    double meanSquare = 0;
    for (const auto& [stops, p] : stopTriples(data, sheet.forcedProbability)) {
        const Evaluation e = evaluate(data, stops[0], stops[1], stops[2]);
        ParRow& row = sheet.rows[static_cast<std::size_t>(e.entry)];
        row.probability += p;
        const double ret = e.wheel ? wheelMeanReturn : static_cast<double>(e.pays);
        row.contribution += p * ret;
        meanSquare += p * (e.wheel ? wheelSquareReturn : ret * ret);
        if (e.wheel) sheet.wheelProbability += p;
        if (e.wheel || e.pays > 0) sheet.hitFrequency += p;
    }
    for (const auto& row : sheet.rows) sheet.rtp += row.contribution;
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
    o << "Wheel          " << s.wheelProbability * 100 << " % of spins, mean prize " << std::setprecision(2)
      << s.wheelMeanPrize << " credits\n\n";
    o << " row  pays  probability   contribution  name\n";
    for (const auto& r : s.rows) {
        o << std::setw(4) << r.number << "  " << std::setw(4) << (r.wheel ? std::string("whl") : !r.paysBy.empty() ? r.paysBy : std::to_string(r.pays))
          << "  " << std::setprecision(8) << std::setw(11) << r.probability << "  " << std::setw(12) << r.contribution
          << "  " << r.name << "\n";
    }
    return o.str();
}

std::string parSheetJson(const ParSheet& s) {
    nlohmann::ordered_json j;
    j["machine"] = s.machine;
    j["bet"] = s.bet;
    j["rtp"] = s.rtp;
    j["hitFrequency"] = s.hitFrequency;
    j["volatility"] = s.volatility;
    j["forcedProbability"] = s.forcedProbability;
    j["wheelProbability"] = s.wheelProbability;
    j["wheelMeanPrize"] = s.wheelMeanPrize;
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
    o << "total,\"RTP\",,," << s.hitFrequency << "," << s.rtp << "\n";
    return o.str();
}

}  // namespace bv
