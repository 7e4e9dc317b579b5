#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "math/fraction.h"
#include "machine_data/machine_data.h"

namespace bv {

// The exact figures of a machine's base game: every spin's two draws (odds, symbolOdd) and
// three stop draws enumerated with their counts, so that every probability is a fraction of
// whole numbers (a count over 100 x 100 x draws^3), kept exact and reduced. The doubling
// period, free spins and the multiplier box are outside the base game and not counted. The
// bonus wheel pays fixed credits whatever the bet, so only the wheel's share of the return
// (and with it the deviation and the ranges) depends on the bet.

/// One paytable row's share of the game at the sheet's bet.
struct ParRow {
    int number = 0;
    std::string name;
    std::int64_t pays = 0;
    std::string paysBy;  ///< for a row paying a product of factors: "2*m*p"; empty otherwise
    bool wheel = false;
    bool coin = false;              ///< starts the coin burst
    bool overlay = false;           ///< starts the win overlay
    Fraction exactProbability;      ///< of deciding a spin
    Fraction exactContribution;     ///< to the return at the sheet's bet, in bets, wheel prizes included
    Fraction paytableContribution;  ///< what the row's pays return, in bets: the same at every bet
    std::int64_t largestPays = 0;   ///< the most one line of this row pays (product rows vary by line)
    double probability = 0;         ///< exactProbability as a double
    double contribution = 0;        ///< exactContribution as a double
};

/// One distinct result of a spin: what it pays and how likely it is. The outcomes of a sheet
/// cover every spin once (their probabilities sum to exactly 1); a spin that opens the wheel
/// is one outcome per distinct prize. Stable for readers such as `math session`:
///
///     for (const ParOutcome& o : sheet.outcomes) draw o.win(bet) with o.probability
struct ParOutcome {
    std::int64_t pays = 0;        ///< multiple of the bet
    std::int64_t wheelPrize = 0;  ///< credits the bonus wheel adds; 0 when it does not open
    Fraction probability;
    /// The credits this outcome wins at `bet`; the sheet's largestWin bounds it at its bet.
    [[nodiscard]] std::int64_t win(std::int64_t bet) const { return pays * bet + wheelPrize; }
};

/// Where the return of `spins` spins lies with the stated confidence (normal approximation).
struct RtpRange {
    std::uint64_t spins = 0;
    double low = 0;  ///< fraction of the bet
    double high = 0;
};

/// Confidence levels of the volatility index and their two-sided normal z: VI = z x sigma.
inline constexpr std::array<std::pair<int, double>, 3> kVolatilityLevels{{{90, 1.645}, {95, 1.960}, {99, 2.576}}};
/// The z of the 95 % RTP range, and the spin counts the sheets give it for.
inline constexpr double kRangeZ = 1.960;
inline constexpr std::array<std::uint64_t, 5> kRangeSpins{1'000, 10'000, 100'000, 1'000'000, 10'000'000};

struct ParSheet {
    std::string machine;
    std::int64_t bet = 1;
    Fraction exactRtp;             ///< return to player at this bet, a fraction of the bet
    Fraction paytableRtp;          ///< what the paytable's rows return: the same at every bet
    Fraction wheelCreditsPerSpin;  ///< the wheel's prizes per spin on average, in credits
    Fraction wheelRtp;             ///< wheelCreditsPerSpin / bet; exactRtp = paytableRtp + wheelRtp
    Fraction exactHitFrequency;    ///< spins that pay something (the wheel counts)
    Fraction exactWheelProbability;
    Fraction coinBurstProbability;
    Fraction overlayProbability;  ///< the win overlay, either kind
    Fraction bigWinProbability;   ///< the overlay drawn as "bigWin"
    Fraction awesomeWinProbability;
    Fraction exactForcedProbability;  ///< spins whose stops come from the band table
    double rtp = 0;
    double hitFrequency = 0;
    double volatility = 0;  ///< standard deviation of one spin's return, in bets
    bool hasWheel = false;  ///< some row opens the bonus wheel; without one, no wheel figures
    double wheelProbability = 0;
    double wheelMeanPrize = 0;
    std::int64_t wheelTopPrize = 0;
    double forcedProbability = 0;
    std::int64_t largestPays = 0;  ///< the most the paytable pays, in bets
    std::string largestPaysRow;    ///< the row that pays it (the first, if several)
    std::int64_t largestWin = 0;   ///< the most one spin wins at this bet, in credits
    std::vector<ParRow> rows;
    std::vector<ParOutcome> outcomes;  ///< by pays, then prize
    /// The spins that do not open the wheel, by what their line pays (a multiple of the bet;
    /// 0 is a loss), each with its probability: the outcomes without a wheel prize.
    std::map<std::int64_t, double> linePays;
    /// Each reel's stop law after the nudge, by draw position: position p is stop
    /// (draw.first + p) / 2.
    std::array<std::vector<double>, 3> reelStops;

    /// z x volatility: how far one spin's return strays, in bets, at that confidence.
    [[nodiscard]] double volatilityIndex(double z) const { return z * volatility; }
    /// The RTP after `spins` spins with kRangeZ confidence: rtp +/- z x sigma / sqrt(spins).
    [[nodiscard]] RtpRange rtpRange(std::uint64_t spins) const;
};

/// `wheelPrizes`: the wheel's segments, each equally likely (the prize is in credits and does
/// not scale with the bet). One sheet per bet, sharing one pass over the draws. Throws
/// std::overflow_error when a bet's largest win does not fit in 64 bits, std::invalid_argument
/// for a bet below 1.
std::vector<ParSheet> computeParSheets(const MachineData& data, std::span<const std::int64_t> bets,
                                       std::span<const int> wheelPrizes);
ParSheet computeParSheet(const MachineData& data, std::int64_t bet, std::span<const int> wheelPrizes);

/// The bets of the ladder a machine starts with: a column each in the sheet.
std::vector<std::int64_t> startingBets(const MachineData& data);

// The sheet of one machine with a column per bet (sheets of the same machine, one per bet).
// The rows' contributions are shares of the paytable RTP (the wheel row's prizes are the
// wheel RTP of each bet). csv: one header line and one line per paytable row, then the
// summary as lines starting with "# ": "# figure,bet,value,fraction" and one figure a line.
std::string parSheetText(std::span<const ParSheet> sheets);
std::string parSheetJson(std::span<const ParSheet> sheets);
std::string parSheetCsv(std::span<const ParSheet> sheets);

}  // namespace bv
