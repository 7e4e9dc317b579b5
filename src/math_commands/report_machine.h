#pragma once
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "math/par_sheet.h"

namespace bv {

/// What every machine of one report run is looked at with, beside its own sheet.
struct ReportSettings {
    std::int64_t balance = 50'000;        ///< the sessions' starting balance
    std::uint64_t bankrollSpins = 200;    ///< each sampled player's spins
    std::uint64_t players = 5'000;        ///< sessions sampled for the bankroll fan
    std::uint64_t seed = 1;               ///< of the sessions and of the simulation runs
};

/// The machine a report is of, as the command was given it.
struct ReportMachine {
    std::string word;  ///< a machine's name or its data file's path
    /// The scene to play the simulation runs on; none for a machine file that is not the
    /// asset folder's (no scene plays it), whose report then has no simulation.
    std::optional<std::string> scene;
};

/// The short `math simulate` runs a bet's report shows: spins and the seed's offset.
struct SimulationRun {
    std::uint64_t spins;
    std::uint64_t seedOffset;
};
inline constexpr std::array<SimulationRun, 2> kReportSimulationRuns{{{1'000, 0}, {2'000, 1}}};

/// A figure of the report that could not be made; the message says which and why.
struct ReportError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One bet's part of a machine's report page, from its sheet: the rows' shares of the
/// return (the wheel as one share of its own), the law of one spin's win, the 95 % RTP band
/// from 10^3 to 10^7 spins with the short simulation runs (each one `math simulate` run
/// through the real controllers), and the bankroll fan of the sessions (or why the starting
/// balance cannot play the bet). Throws ReportError when a simulation run fails.
[[nodiscard]] nlohmann::ordered_json reportAtBet(const ParSheet& sheet, const ReportMachine& machine,
                                                 const ReportSettings& settings);

/// A machine's report page data: the sheets as `math par --format json` prints them, each
/// bet's part (as reportAtBet gives, in the sheets' order), the settings, and `plinko`, the
/// board's survey as `math plinko --format json` prints it.
[[nodiscard]] nlohmann::ordered_json machineReport(const std::vector<ParSheet>& sheets,
                                                   std::vector<nlohmann::ordered_json> byBet,
                                                   const ReportSettings& settings, const nlohmann::ordered_json& plinko);

/// The plinko board's survey, `math plinko --format json`. Throws ReportError when the board
/// cannot be surveyed.
[[nodiscard]] nlohmann::ordered_json plinkoSurvey();

}  // namespace bv
