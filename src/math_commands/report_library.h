#pragma once
#include <string_view>

namespace bv {

/// What the report pages inline, built into the program (cmake/embed_report_texts.cmake):
/// the chart library, minified, from the npm packages scripts/setup.sh installs into
/// tools/report, and the pages' own script and style. A page needs no network to open.
struct ReportTexts {
    /// False when the packages were not installed when the program was built: the library
    /// texts are then empty and no report can be drawn.
    bool chartLibraryBuiltIn = false;
    std::string_view vega, vegaLite, vegaEmbed;
    std::string_view pageScript, pageStyle;
};

[[nodiscard]] const ReportTexts& reportTexts();

}  // namespace bv
