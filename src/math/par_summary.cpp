/*
 * Condenses a machine's par sheets into one row that sets bet 1 against the top starting bet, and
 * prints a list of such rows as text, JSON or CSV. summarizeMachine gets both sheets from one
 * computeParSheets call, so the draws are enumerated once per machine. The printers need only the
 * finished rows; the text gives rates in percent, JSON and CSV as fractions.
 */
#include "math/par_summary.h"

#include <array>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>

#include "math/par_sheet.h"

namespace bv {

ParSummaryRow summarizeMachine(const MachineData& data, std::span<const int> wheelPrizes) {
    // The order here fixes sheets[0] and sheets[1] below. The ladder must not be empty, and its
    // last bet is taken as the top one.
    const std::array<std::int64_t, 2> bets{1, startingBets(data).back()};
    const std::vector<ParSheet> sheets = computeParSheets(data, bets, wheelPrizes);
    const ParSheet& one = sheets[0];
    const ParSheet& top = sheets[1];
    const std::int64_t topBet = bets[1];
    ParSummaryRow row;
    row.machine = data.name;
    row.topBet = topBet;
    row.rtpAtOne = one.rtp;
    row.rtpAtTop = top.rtp;
    // Hit frequency and wheel probability do not depend on the bet, so either sheet would give the
    // same values.
    row.hitFrequency = one.hitFrequency;
    row.wheelProbability = one.wheelProbability;
    row.volatilityAtOne = one.volatility;
    row.volatilityAtTop = top.volatility;
    return row;
}

std::string parSummaryText(const std::vector<ParSummaryRow>& rows) {
    std::ostringstream o;
    o << std::fixed;
    o << "Par summary: the base game of every machine (the wheel at its mean prize; the 2x period,\n"
         "free spins and the multiplier box are not counted). Volatility: standard deviation of\n"
         "one spin's return, in bets.\n\n";
    o << "machine      RTP bet 1   top bet  RTP top bet  hit freq     wheel  vol bet 1  vol top bet\n";
    for (const auto& r : rows) {
        // The widths match the heading above; a machine name over 10 characters shifts its line.
        o << std::left << std::setw(10) << r.machine << std::right << std::setprecision(2) << std::setw(11)
          << r.rtpAtOne * 100 << " %" << std::setw(8) << r.topBet << std::setw(11) << r.rtpAtTop * 100 << " %"
          << std::setw(8) << r.hitFrequency * 100 << " %" << std::setw(7) << r.wheelProbability * 100 << " %"
          << std::setw(11) << r.volatilityAtOne << std::setw(13) << r.volatilityAtTop << "\n";
    }
    return o.str();
}

std::string parSummaryJson(const std::vector<ParSummaryRow>& rows) {
    // Starting from an explicit array makes an empty list print as [] instead of null.
    nlohmann::ordered_json j = nlohmann::ordered_json::array();
    for (const auto& r : rows)
        j.push_back({{"machine", r.machine},
                     {"rtpAtBet1", r.rtpAtOne},
                     {"topBet", r.topBet},
                     {"rtpAtTopBet", r.rtpAtTop},
                     {"hitFrequency", r.hitFrequency},
                     {"wheelProbability", r.wheelProbability},
                     {"volatilityAtBet1", r.volatilityAtOne},
                     {"volatilityAtTopBet", r.volatilityAtTop}});
    return j.dump(2) + "\n";
}

std::string parSummaryCsv(const std::vector<ParSummaryRow>& rows) {
    std::ostringstream o;
    // The default of 6 significant digits would cut the rates short.
    o << std::setprecision(12);
    o << "machine,rtpAtBet1,topBet,rtpAtTopBet,hitFrequency,wheelProbability,volatilityAtBet1,volatilityAtTopBet\n";
    for (const auto& r : rows) {
        o << r.machine << "," << r.rtpAtOne << "," << r.topBet << "," << r.rtpAtTop << "," << r.hitFrequency << ","
          << r.wheelProbability << "," << r.volatilityAtOne << "," << r.volatilityAtTop << "\n";
    }
    return o.str();
}

}  // namespace bv
