#pragma once
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace bv {

/// The chart library was not built into this program; the message says how to get it.
struct ChartLibraryMissing : std::runtime_error {
    ChartLibraryMissing();
};

/// A self-contained HTML page that draws `data` (a machine's report or the comparison of
/// machines): the data, the chart library and the page's own script and style inlined, so
/// the page opens without a network. Throws ChartLibraryMissing.
[[nodiscard]] std::string reportPage(const nlohmann::ordered_json& data, const std::string& title);

}  // namespace bv
