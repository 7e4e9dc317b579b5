#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "machines/machine_data.h"

namespace bv {

/// One paytable row's share of the game: how often it decides a spin and what it returns.
struct ParRow {
    int number = 0;
    std::string name;
    std::int64_t pays = 0;
    std::string paysBy;  ///< for a row paying a product of factors: "2*m*p"; empty otherwise
    bool wheel = false;
    double probability = 0;   ///< of deciding a spin
    double contribution = 0;  ///< to the return, as a fraction of the bet
};

/// The exact figures of a machine's base game: every spin's two draws and three stop draws
/// enumerated with their probabilities. The doubling period, free spins and the multiplier
/// box are outside the base game and not counted; a wheel row returns the wheel's mean prize.
struct ParSheet {
    std::string machine;
    std::int64_t bet = 1;
    double rtp = 0;            ///< return to player, a fraction of the bet
    double hitFrequency = 0;   ///< spins that pay something (a wheel counts)
    double volatility = 0;     ///< standard deviation of one spin's return, in bets
    bool hasWheel = false;     ///< some row opens the bonus wheel; without one, no wheel figures
    double wheelProbability = 0;
    double wheelMeanPrize = 0;
    double forcedProbability = 0;  ///< spins whose stops come from the band table
    std::vector<ParRow> rows;
    /// Each reel's stop law after the nudge, by draw position: position p is stop
    /// (draw.first + p) / 2.
    std::array<std::vector<double>, 3> reelStops;
};

/// `wheelPrizes`: the wheel's segments, each equally likely (the prize is in credits and does
/// not scale with the bet).
ParSheet computeParSheet(const MachineData& data, std::int64_t bet, std::span<const int> wheelPrizes);

std::string parSheetText(const ParSheet& sheet);
std::string parSheetJson(const ParSheet& sheet);
std::string parSheetCsv(const ParSheet& sheet);

}  // namespace bv
