/*
 * Condenses finished machine reports into one line each for the comparison page, copying figures
 * out of their JSON without computing new ones.
 */
#include "math_commands/report_comparison.h"

namespace bv {

namespace {
using Json = nlohmann::ordered_json;
}  // namespace

Json comparisonReport(const std::vector<ComparedMachine>& machines) {
    Json lines = Json::array();
    Json settings;
    for (const ComparedMachine& m : machines) {
        const Json& r = *m.report;
        // The last machine's settings stand for all, which fits reports made in one run; an empty
        // list leaves null.
        settings = r["settings"];
        const Json& par = r["par"];
        const Json& first = par["byBet"].front();
        const Json& top = par["byBet"].back();
        Json line{{"machine", r["machine"]},
                  {"page", m.page},
                  {"firstBet", first["bet"]},
                  {"topBet", top["bet"]},
                  {"rtpFirst", first["rtp"]["value"]},
                  {"rtpTop", top["rtp"]["value"]},
                  {"hitFrequency", par["hitFrequency"]["probability"]},
                  {"deviationFirst", first["standardDeviation"]},
                  {"deviationTop", top["standardDeviation"]},
                  {"vi95First", first["volatilityIndex"]["95"]},
                  {"vi95Top", top["volatilityIndex"]["95"]}};
        Json bust = Json::array();
        for (const Json& at : r["byBet"]) {
            const Json& s = at["session"];
            // A bet the balance cannot pay has no "end". With a balance of 100 and bets of 50, 100
            // and 200, bustTop is the bet of 100, and without any payable bet both bust keys are
            // absent.
            if (s.contains("end")) bust.push_back({{"bet", at["bet"]}, {"broke", s["end"]["broke"]}});
        }
        if (!bust.empty()) {
            line["bustFirst"] = bust.front();
            line["bustTop"] = bust.back();
        }
        line["bustByBet"] = bust;
        lines.push_back(line);
    }
    return {{"kind", "comparison"}, {"machines", lines}, {"settings", settings}};
}

}  // namespace bv
