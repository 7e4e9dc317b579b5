// The par sheet as a designer reads it: text with a column per bet, JSON and CSV.
#include <array>
#include <charconv>
#include <cmath>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "math/par_sheet.h"

namespace bv {

namespace {

using Json = nlohmann::ordered_json;

// Shared by the three formatters, which read the figures that do not depend on the bet from this
// sheet alone. The sheets therefore have to be of the same machine.
const ParSheet& first(std::span<const ParSheet> sheets) {
    if (sheets.empty()) throw std::invalid_argument("a par sheet needs at least one bet");
    return sheets.front();
}

/// "1 in N" of a probability: N = 1 / p, or none for a probability of 0.
std::optional<double> oneIn(const Fraction& p) {
    // Turning the fraction over would put this 0 in the denominator.
    if (p.numerator() == 0) return std::nullopt;
    // Inverted while still exact, so there is one rounding at most: 3/100 gives 33.33..., and 1/40
    // gives 40.
    return Fraction(p.denominator(), p.numerator()).toDouble();
}

std::string fixed(double value, int decimals) {
    std::ostringstream o;
    o << std::fixed << std::setprecision(decimals) << value;
    return o.str();
}

// Takes a share, not a percentage: 0.9512 reads "95.1200 %".
std::string percent(double share) { return fixed(share * 100, 4) + " %"; }

std::string oneInText(const Fraction& p) {
    const auto n = oneIn(p);
    if (!n) return "never";
    // Fewer decimals as N grows: 1 in 12.35, 1 in 1234.6, 1 in 123457.
    return "1 in " + fixed(*n, *n < 100 ? 2 : *n < 10000 ? 1 : 0);
}

std::string paysText(const ParRow& r) {
    // Tested first, so the text shows "wheel" even if the row also has pays. JSON and CSV keep the
    // pays and mark the wheel in a field of its own.
    if (r.wheel) return "wheel";
    return r.paysBy.empty() ? std::to_string(r.pays) : r.paysBy;
}

/// A line of the per-bet table: the label, then one right-aligned cell per bet.
template <typename Cell>
void betLine(std::ostream& o, const std::string& label, std::span<const ParSheet> sheets, Cell cell) {
    // Left alignment lasts until it is changed, so it is set back for the cells, while setw holds
    // for one output only and is repeated per cell. A cell must therefore return a single value,
    // and a label over 28 characters pushes its line to the right.
    o << std::left << std::setw(28) << label << std::right;
    for (const ParSheet& s : sheets) o << std::setw(16) << cell(s);
    o << "\n";
}

}  // namespace

// The head and the row list come from the first sheet because their figures are the same at every
// bet. Only the table between them runs over all the sheets, one column each.
std::string parSheetText(std::span<const ParSheet> sheets) {
    const ParSheet& s = first(sheets);
    std::ostringstream o;
    o << "Par sheet: " << s.machine
      << ", the base game (the 2x period, free spins and the multiplier box are not counted)\n\n";
    o << "Paytable RTP   " << percent(s.paytableRtp.toDouble()) << " of the bet, the same at every bet\n";
    // Without a wheel row, sheetAt leaves the mean and top prize at 0, so the wheel's figures are
    // left out instead of shown as zeros.
    if (s.hasWheel)
        o << "Wheel          " << percent(s.wheelProbability) << " of spins (" << oneInText(s.exactWheelProbability)
          << "), mean prize " << fixed(s.wheelMeanPrize, 2)
          << " credits: " << fixed(s.wheelCreditsPerSpin.toDouble(), 4) << " credits a spin, whatever the bet\n";
    o << "Hit frequency  " << percent(s.hitFrequency) << " (" << oneInText(s.exactHitFrequency) << ")\n";
    o << "Coin burst     " << percent(s.coinBurstProbability.toDouble()) << " (" << oneInText(s.coinBurstProbability)
      << ")\n";
    o << "Win overlay    " << percent(s.overlayProbability.toDouble()) << " (" << oneInText(s.overlayProbability)
      << "): big win " << percent(s.bigWinProbability.toDouble()) << ", awesome win "
      << percent(s.awesomeWinProbability.toDouble()) << "\n";
    o << "Forced spins   " << percent(s.forcedProbability) << "\n";
    o << "Largest pay    " << s.largestPays << " x bet";
    if (!s.largestPaysRow.empty()) o << " (" << s.largestPaysRow << ")";
    if (s.hasWheel) o << "; the wheel's top prize " << s.wheelTopPrize << " credits";
    o << "\n\n";

    o << "By bet (VI = z x standard deviation, z = 1.645, 1.960, 2.576; ranges at 95 %)\n";
    betLine(o, "Bet", sheets, [](const ParSheet& b) { return std::to_string(b.bet); });
    betLine(o, "RTP", sheets, [](const ParSheet& b) { return percent(b.rtp); });
    // The two lines add up to the RTP line above. Without a wheel the paytable is the whole return
    // and the split would say nothing.
    if (s.hasWheel) {
        betLine(o, "  paytable", sheets, [](const ParSheet& b) { return percent(b.paytableRtp.toDouble()); });
        betLine(o, "  wheel", sheets, [](const ParSheet& b) { return percent(b.wheelRtp.toDouble()); });
    }
    betLine(o, "Standard deviation (bets)", sheets, [](const ParSheet& b) { return fixed(b.volatility, 4); });
    // The capture z = z copies the value out of the structured binding, which a C++17 lambda
    // cannot capture by name.
    for (const auto& [level, z] : kVolatilityLevels)
        betLine(o, "VI " + std::to_string(level) + " % (bets)", sheets,
                [z = z](const ParSheet& b) { return fixed(b.volatilityIndex(z), 4); });
    for (const std::uint64_t spins : kRangeSpins)
        betLine(o, "RTP after " + std::to_string(spins) + " spins", sheets, [spins](const ParSheet& b) {
            const RtpRange r = b.rtpRange(spins);
            // The range is symmetric about the RTP, so half its width is the +/- figure: 0.75 to
            // 1.15 reads "+/- 20.00 %".
            return "+/- " + fixed((r.high - r.low) / 2 * 100, 2) + " %";
        });
    betLine(o, "Largest win (credits)", sheets, [](const ParSheet& b) { return std::to_string(b.largestWin); });

    o << "\n row      pays  p                           probability          1 in  contribution  name\n";
    // The widths below have to match the heading above. The contribution is the paytable's part
    // only, so the list holds for each bet column; the wheel's part is in the table.
    for (const ParRow& r : s.rows) {
        const auto n = oneIn(r.exactProbability);
        o << std::setw(4) << r.number << "  " << std::setw(8) << paysText(r) << "  " << std::left << std::setw(24)
          << r.exactProbability.text() << std::right << std::setw(14) << fixed(r.probability, 10) << std::setw(14)
          << (n ? fixed(*n, 2) : std::string("never")) << std::setw(14) << fixed(r.paytableContribution.toDouble(), 8)
          << "  " << r.name << "\n";
    }
    o << "(contributions are the rows' shares of the paytable RTP, in bets";
    if (s.hasWheel) o << "; the wheel row's prizes are the wheel RTP of each bet";
    o << ")\n";
    return o.str();
}

namespace {

/// A probability as its decimal, its exact fraction and its "1 in N".
Json chance(const Fraction& p) {
    // A probability of 0 has no "1 in N" and becomes null, as JSON has no number for infinity.
    const auto n = oneIn(p);
    return {{"probability", p.toDouble()}, {"p", p.text()}, {"oneIn", n ? Json(*n) : Json(nullptr)}};
}

/// A return (in bets, or credits) as its decimal and its exact fraction.
Json exact(const Fraction& v) { return {{"value", v.toDouble()}, {"fraction", v.text()}}; }

}  // namespace

// Keys are written in the order they are set here, since Json is the ordered kind. The top level
// holds what is the same at every bet, and byBet has one object per sheet in the order of bets.
std::string parSheetJson(std::span<const ParSheet> sheets) {
    const ParSheet& s = first(sheets);
    Json j;
    j["machine"] = s.machine;
    j["bets"] = Json::array();
    for (const ParSheet& b : sheets) j["bets"].push_back(b.bet);
    j["paytableRtp"] = exact(s.paytableRtp);
    // The key is missing without a wheel, not null or zero, so a reader has to test for it; the
    // same goes for wheelRtp below.
    if (s.hasWheel) {
        Json wheel = chance(s.exactWheelProbability);
        wheel["meanPrize"] = s.wheelMeanPrize;
        wheel["topPrize"] = s.wheelTopPrize;
        wheel["creditsPerSpin"] = exact(s.wheelCreditsPerSpin);
        j["wheel"] = wheel;
    }
    j["hitFrequency"] = chance(s.exactHitFrequency);
    j["coinBurst"] = chance(s.coinBurstProbability);
    j["overlay"] = chance(s.overlayProbability);
    j["bigWin"] = chance(s.bigWinProbability);
    j["awesomeWin"] = chance(s.awesomeWinProbability);
    j["forced"] = chance(s.exactForcedProbability);
    j["largestPays"] = s.largestPays;
    j["largestPaysRow"] = s.largestPaysRow;
    j["byBet"] = Json::array();
    for (const ParSheet& b : sheets) {
        Json at;
        at["bet"] = b.bet;
        at["rtp"] = exact(b.exactRtp);
        if (b.hasWheel) at["wheelRtp"] = exact(b.wheelRtp);
        at["standardDeviation"] = b.volatility;
        Json vi;
        // Keyed by the confidence level as text: "90", "95" and "99".
        for (const auto& [level, z] : kVolatilityLevels) vi[std::to_string(level)] = b.volatilityIndex(z);
        at["volatilityIndex"] = vi;
        at["rtpRange95"] = Json::array();
        for (const std::uint64_t spins : kRangeSpins) {
            const RtpRange r = b.rtpRange(spins);
            // Shares of the bet, not percentages, and around the RTP rather than relative to it as
            // in the text.
            at["rtpRange95"].push_back({{"spins", r.spins}, {"low", r.low}, {"high", r.high}});
        }
        at["largestWin"] = b.largestWin;
        j["byBet"].push_back(at);
    }
    j["rows"] = Json::array();
    for (const ParRow& r : s.rows) {
        // pays is a number for a fixed row but a string such as "2*m*p" for a product row, so a
        // reader has to accept both types.
        Json row{{"row", r.number},  {"name", r.name}, {"pays", r.paysBy.empty() ? Json(r.pays) : Json(r.paysBy)},
                 {"wheel", r.wheel}, {"coin", r.coin}, {"overlay", r.overlay}};
        // Merges probability, p and oneIn into the row itself instead of nesting them.
        row.update(chance(r.exactProbability));
        row["contribution"] = r.paytableContribution.toDouble();
        row["contributionFraction"] = r.paytableContribution.text();
        // What is left after the subtraction is the wheel's part in bets, and multiplying by the
        // bet turns it back into credits: 1/15 of a bet of 10 is 2/3 credit. The rows are the
        // first sheet's, so it has to be that sheet's bet.
        if (r.wheel) row["wheelCreditsPerSpin"] = exact((r.exactContribution - r.paytableContribution) * s.bet);
        j["rows"].push_back(row);
    }
    // Indented by two spaces and ended with a newline.
    return j.dump(2) + "\n";
}

namespace {

/// A name as CSV wants it: quoted, any quote inside doubled.
std::string csvQuoted(const std::string& text) {
    // The text a"b comes out as "a""b", and a comma inside a name does not split the field.
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

/// The shortest text that reads back to the same double.
std::string decimal(double v) {
    // 32 characters are enough, as the shortest form of a double takes 24 at most. to_chars
    // ignores the locale, so the decimal separator is a point and cannot clash with the commas.
    std::array<char, 32> buf{};
    const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    return ec == std::errc{} ? std::string(buf.data(), end) : std::string("nan");
}

}  // namespace

// Writes two tables of different shape: eleven fields per paytable row, then four fields per
// figure behind "# ". A reader that drops the lines starting with "#" is left with a plain table
// of rows.
std::string parSheetCsv(std::span<const ParSheet> sheets) {
    const ParSheet& s = first(sheets);
    std::ostringstream o;
    o << "row,name,pays,wheel,probability,contribution,p,one_in,coin,overlay,contribution_fraction\n";
    for (const ParRow& r : s.rows) {
        // For a row that never decides a spin, the one_in field is left empty.
        const auto n = oneIn(r.exactProbability);
        o << r.number << "," << csvQuoted(r.name) << "," << (r.paysBy.empty() ? std::to_string(r.pays) : r.paysBy)
          << "," << (r.wheel ? "true" : "false") << "," << decimal(r.probability) << ","
          << decimal(r.paytableContribution.toDouble()) << "," << r.exactProbability.text() << ","
          << (n ? decimal(*n) : std::string()) << "," << (r.coin ? "true" : "false") << ","
          << (r.overlay ? "true" : "false") << "," << r.paytableContribution.text() << "\n";
    }
    // The fraction field is empty for figures held only as a double, such as the deviation, while
    // the comma before it is still written so each line has four fields.
    const auto figure = [&](const std::string& name, const std::string& bet, double value,
                            const std::string& fraction) {
        o << "# " << name << "," << bet << "," << decimal(value) << "," << fraction << "\n";
    };
    const auto exactFigure = [&](const std::string& name, const std::string& bet, const Fraction& v) {
        figure(name, bet, v.toDouble(), v.text());
    };
    o << "# figure,bet,value,fraction\n";
    // An empty bet field marks a figure that is the same at every bet.
    exactFigure("paytable_rtp", "", s.paytableRtp);
    if (s.hasWheel) {
        exactFigure("wheel_probability", "", s.exactWheelProbability);
        exactFigure("wheel_credits_per_spin", "", s.wheelCreditsPerSpin);
        figure("wheel_mean_prize", "", s.wheelMeanPrize, "");
    }
    exactFigure("hit_frequency", "", s.exactHitFrequency);
    exactFigure("coin_burst_probability", "", s.coinBurstProbability);
    exactFigure("overlay_probability", "", s.overlayProbability);
    exactFigure("big_win_probability", "", s.bigWinProbability);
    exactFigure("awesome_win_probability", "", s.awesomeWinProbability);
    exactFigure("forced_probability", "", s.exactForcedProbability);
    // The whole number converts to a Fraction, so this line fills the fraction field too.
    exactFigure("largest_pays", "", s.largestPays);
    // From here the figures repeat for each sheet, and the name and bet together identify a line.
    for (const ParSheet& b : sheets) {
        const std::string bet = std::to_string(b.bet);
        exactFigure("rtp", bet, b.exactRtp);
        if (b.hasWheel) exactFigure("wheel_rtp", bet, b.wheelRtp);
        figure("standard_deviation", bet, b.volatility, "");
        for (const auto& [level, z] : kVolatilityLevels)
            figure("volatility_index_" + std::to_string(level), bet, b.volatilityIndex(z), "");
        for (const std::uint64_t spins : kRangeSpins) {
            // Low and high are separate figures with the spin count in their names, such as
            // rtp_low_95_1000.
            const RtpRange r = b.rtpRange(spins);
            figure("rtp_low_95_" + std::to_string(spins), bet, r.low, "");
            figure("rtp_high_95_" + std::to_string(spins), bet, r.high, "");
        }
        exactFigure("largest_win", bet, b.largestWin);
    }
    return o.str();
}

}  // namespace bv
