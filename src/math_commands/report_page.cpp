#include "math_commands/report_page.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "math_commands/report_library.h"

namespace bv {

namespace {

std::string htmlText(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

/// JSON that can stand inside a script element: no '<' at all (in JSON it can only be in a
/// string, where \u003c reads the same), so no text of the data can end the element.
std::string scriptSafeJson(const nlohmann::ordered_json& data) {
    const std::string text = data.dump();
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<') out += "\\u003c";
        else out += c;
    }
    return out;
}

/// A script's text inlined as it is; one that would end its element early is refused.
std::string inlineScript(std::string_view name, std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.find("</script") != std::string::npos)
        throw std::runtime_error("the built-in " + std::string(name) + " holds </script and cannot be inlined");
    return "<script>" + std::string(text) + "</script>\n";
}

}  // namespace

ChartLibraryMissing::ChartLibraryMissing()
    : std::runtime_error(
          "the chart library (Vega, Vega-Lite and vega-embed) was not installed when this program was built: run "
          "scripts/setup.sh, which installs it into tools/report with npm ci, then configure and build again") {}

std::string reportPage(const nlohmann::ordered_json& data, const std::string& title) {
    const ReportTexts& t = reportTexts();
    if (!t.chartLibraryBuiltIn) throw ChartLibraryMissing();
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + htmlText(title) +
                       "</title>\n<style>\n" + std::string(t.pageStyle) + "</style>\n";
    page += inlineScript("Vega", t.vega);
    page += inlineScript("Vega-Lite", t.vegaLite);
    page += inlineScript("vega-embed", t.vegaEmbed);
    page += "</head>\n<body>\n<main id=\"report\"></main>\n<script type=\"application/json\" id=\"report-data\">" +
            scriptSafeJson(data) + "</script>\n";
    page += inlineScript("page script", t.pageScript);
    page += "</body>\n</html>\n";
    return page;
}

}  // namespace bv
