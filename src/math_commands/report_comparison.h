#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace bv {

/// One machine of the comparison: its report's data (machineReport) and the page it is on.
struct ComparedMachine {
    const nlohmann::ordered_json* report;
    std::string page;  ///< the link to the machine's own page, relative to the comparison's
};

/// The data of the page that compares machines, a line each in the given order: the RTP at
/// the first and at the top bet of the ladder it starts with, the hit frequency, the
/// standard deviation and VI 95 % at both bets, and the chance of going broke within the
/// session from the starting balance at each bet the balance can pay (at the first bet and
/// at the highest such bet apart). Every figure is taken from the machine's report.
[[nodiscard]] nlohmann::ordered_json comparisonReport(const std::vector<ComparedMachine>& machines);

}  // namespace bv
