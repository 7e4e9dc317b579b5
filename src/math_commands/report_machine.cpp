/*
 * Builds the JSON that a machine's page draws. reportAtBet derives one bet's shares, win law, RTP
 * band, simulation runs and bankroll session from its par sheet, and machineReport joins those
 * parts with the sheets, the settings and the plinko survey. Simulations and the survey come from
 * running the other math commands in process and parsing the JSON they print. The streams and
 * results are local to each call, and a command that fails becomes a ReportError carrying its
 * error text.
 */
#include "math_commands/report_machine.h"

#include <cmath>
#include <sstream>

#include "math_commands/plinko_command.h"
#include "math_commands/report_bankroll.h"
#include "math/bankroll_sampler.h"
#include "math_commands/simulate_command.h"
#include "math/outcome_distribution.h"

namespace bv {

namespace {

using Json = nlohmann::ordered_json;

// The band is drawn through this many points a decade of spins.
constexpr int kBandPointsPerDecade = 8;

/// The command line that gives the same figures, for the designer to run again.
std::string commandLine(const std::vector<std::string>& words) {
    std::string line = "brightvault math";
    for (const std::string& w : words) line += " " + w;
    return line;
}

/// Each row's share of the return at the sheet's bet; the wheel's prizes, whichever rows
/// open it, are one share of their own.
Json contributions(const ParSheet& sheet) {
    Json bars = Json::array();
    Fraction wheel;
    for (const ParRow& r : sheet.rows) {
        // What a row returns beyond its paytable is the wheel's part: a row of 5/100 with 3/100
        // from the paytable adds 2/100. The sum is kept as a Fraction and becomes a double once,
        // at the end. It comes before the skip below so that wheel-only rows are counted.
        wheel += r.exactContribution - r.paytableContribution;
        if (r.wheel && r.pays == 0 && r.paysBy.empty()) continue;  // pays nothing but the wheel
        bars.push_back({{"row", r.number}, {"name", r.name}, {"part", "paytable"},
                        {"rtp", r.paytableContribution.toDouble()}});
    }
    if (sheet.hasWheel) bars.push_back({{"row", nullptr}, {"name", "bonus wheel"}, {"part", "wheel"}, {"rtp", wheel.toDouble()}});
    return bars;
}

Json distribution(const ParSheet& sheet) {
    Json law = Json::array();
    // "bets" is the win as a multiple of the bet, so a win of 50 at a bet of 20 gives 2.5. The
    // probability is given both as a double and as the fraction's own text.
    for (const SpinOutcome& o : spinOutcomes(sheet))
        law.push_back({{"win", o.win},
                       {"bets", static_cast<double>(o.win) / static_cast<double>(sheet.bet)},
                       {"probability", o.probability.toDouble()},
                       {"p", o.probability.text()}});
    return law;
}

Json band(const ParSheet& sheet) {
    Json points = Json::array();
    // k counts eighths of a decade, from 24 to 56, which makes 33 points evenly spaced on a log
    // scale. k = 24 gives 1,000 spins and k = 25 gives 10^3.125, rounded to 1,334. The cast to
    // double keeps the division from dropping the eighths.
    for (int k = 3 * kBandPointsPerDecade; k <= 7 * kBandPointsPerDecade; ++k) {
        const auto spins = static_cast<std::uint64_t>(std::llround(std::pow(10.0, static_cast<double>(k) / kBandPointsPerDecade)));
        const RtpRange r = sheet.rtpRange(spins);
        points.push_back({{"spins", spins}, {"low", r.low}, {"high", r.high}});
    }
    return points;
}

// machine.scene must be set; reportAtBet calls this only when it is.
Json simulations(const ParSheet& sheet, const ReportMachine& machine, const ReportSettings& settings) {
    const std::string& scene = *machine.scene;
    // A machine file is played on the scene of its name, which the command line alone would
    // play with the shipped description.
    const std::string played = machine.word == scene ? "" : " (" + scene + "'s scene playing " + machine.word + ")";
    Json runs = Json::array();
    for (const SimulationRun& run : kReportSimulationRuns) {
        // The same words are run and shown, so the printed command matches the run. With a seed of
        // 1 the runs are 1,000 spins on seed 1 and 2,000 spins on seed 2.
        const std::vector<std::string> words{"simulate", scene, "--spins", std::to_string(run.spins),
                                             "--seed", std::to_string(settings.seed + run.seedOffset),
                                             "--bet", std::to_string(sheet.bet)};
        // runSimulateCommand takes the words after its own name, so the first is dropped. The JSON
        // format is added here alone, as it serves the parsing below and not the reader.
        std::vector<std::string> args(words.begin() + 1, words.end());
        args.insert(args.end(), {"--format", "json"});
        std::ostringstream out, err;
        if (runSimulateCommand(args, out, err) != 0)
            throw ReportError("the simulation of " + sheet.machine + " at a bet of " + std::to_string(sheet.bet) +
                              " failed: " + err.str());
        const Json result = Json::parse(out.str());
        runs.push_back({{"spins", run.spins},
                        {"seed", settings.seed + run.seedOffset},
                        {"rtp", result["rtp"]["value"]},
                        {"margin", result["rtp"]["margin"]},
                        {"hitFrequency", result["hitFrequency"]["value"]},
                        {"command", commandLine(words) + played}});
    }
    return runs;
}

Json session(const ParSheet& sheet, const std::string& machine, const ReportSettings& s) {
    const std::vector<std::string> words{"session", machine, "--balance", std::to_string(s.balance),
                                         "--bet", std::to_string(sheet.bet), "--spins", std::to_string(s.bankrollSpins),
                                         "--players", std::to_string(s.players), "--seed", std::to_string(s.seed)};
    Json j{{"balance", s.balance}, {"bet", sheet.bet}, {"spins", s.bankrollSpins}, {"players", s.players}, {"seed", s.seed}};
    // The result then has a note but no "fan", "end" or "command"; comparisonReport tests for
    // "end" to leave such bets out. A balance equal to the bet still plays.
    if (s.balance < sheet.bet) {
        j["note"] = "a balance of " + std::to_string(s.balance) + " cannot pay one bet of " + std::to_string(sheet.bet);
        return j;
    }
    const BankrollTable table(spinOutcomes(sheet), sheet.bet);
    const BankrollFan fan = bankrollFan(table, s.balance, s.bankrollSpins, s.players, s.seed);
    // By column: spin number, each percentile, the broke share.
    Json columns;
    // Every column gets one entry for each element of fan.spins, so the same index means the same
    // spin in all of them. The balance elements start as null and become arrays at their first
    // push_back.
    Json spin = Json::array(), broke = Json::array();
    std::array<Json, BankrollFan::kPercentiles.size()> balance;
    for (std::size_t i = 0; i < fan.spins.size(); ++i) {
        spin.push_back(i);
        broke.push_back(fan.spins[i].broke);
        for (std::size_t p = 0; p < balance.size(); ++p) balance[p].push_back(fan.spins[i].balance[p]);
    }
    columns["spin"] = spin;
    for (std::size_t p = 0; p < balance.size(); ++p) {
        // The column name is the letter p and the percentile's number, so 50 would give p50.
        std::string name = "p";
        name += std::to_string(BankrollFan::kPercentiles[p]);
        columns[name] = balance[p];
    }
    columns["broke"] = broke;
    j["fan"] = columns;
    const BankrollFigures& end = fan.end;
    Json percentiles;
    for (std::size_t i = 0; i < end.percentile.size(); ++i)
        percentiles[std::to_string(BankrollFigures::kPercentiles[i])] = end.percentile[i];
    // medianSpinsUntilBroke is null when the fan has no such figure, so the key is present either
    // way.
    j["end"] = {{"mean", static_cast<double>(end.mean)},
                {"deviation", static_cast<double>(end.deviation)},
                {"percentiles", percentiles},
                {"aboveStart", end.aboveStart},
                {"broke", end.broke},
                {"medianSpinsUntilBroke", end.medianSpinsUntilBroke ? Json(*end.medianSpinsUntilBroke) : Json(nullptr)}};
    j["command"] = commandLine(words);
    return j;
}

}  // namespace

Json reportAtBet(const ParSheet& sheet, const ReportMachine& machine, const ReportSettings& settings) {
    Json j;
    j["bet"] = sheet.bet;
    j["rtp"] = sheet.rtp;
    j["contributions"] = contributions(sheet);
    j["distribution"] = distribution(sheet);
    j["band"] = band(sheet);
    // Exactly one of "simulations" and "simulationNote" is set, so the page can tell that runs
    // were left out and why.
    if (machine.scene) j["simulations"] = simulations(sheet, machine, settings);
    else j["simulationNote"] = "a machine file outside the asset folder has no scene to play, so no simulation";
    j["session"] = session(sheet, machine.word, settings);
    return j;
}

Json machineReport(const std::vector<ParSheet>& sheets, std::vector<Json> byBet, const ReportSettings& settings,
                   const Json& plinko) {
    Json j;
    j["kind"] = "machine";
    // sheets must not be empty, and byBet must follow the same order, since nothing here matches
    // the parts to the sheets by bet.
    j["machine"] = sheets.front().machine;
    j["par"] = Json::parse(parSheetJson(sheets));
    j["byBet"] = std::move(byBet);
    j["settings"] = {{"balance", settings.balance}, {"sessionSpins", settings.bankrollSpins},
                     {"players", settings.players}, {"seed", settings.seed}};
    j["plinko"] = plinko;
    return j;
}

// Takes no machine or settings, so one survey serves all the pages of a run.
Json plinkoSurvey() {
    std::ostringstream out, err;
    const int status = runPlinkoCommand({"--format", "json"}, out, err);
    // Status 1 means some drop reached no pocket: the survey still stands and says so.
    if (status != 0 && status != 1) throw ReportError("the plinko board could not be surveyed: " + err.str());
    return Json::parse(out.str());
}

}  // namespace bv
