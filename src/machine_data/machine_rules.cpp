/*
 * Turns rule names into switched-on members of a MachineRules value. One table pairs each name
 * with a pointer to the bool member it sets, and both the reading and the listing of names walk
 * that table. The name "flagship" is not in it: it is a bundle, which named expands into names
 * from the table.
 */
#include "machine_data/machine_rules.h"

#include <array>
#include <utility>

namespace bv {

namespace {

using Flag = bool MachineRules::*;

// The size is written out: an entry added without raising it does not compile, and a size too
// large leaves entries with an empty name and a null member pointer.
constexpr std::array<std::pair<std::string_view, Flag>, 17> kRules{{
    {"storedLadder", &MachineRules::storedLadder},
    {"refill", &MachineRules::refill},
    {"backKeyRatePage", &MachineRules::backKeyRatePage},
    {"backKeyIgnored", &MachineRules::backKeyIgnored},
    {"wheelEpisodes", &MachineRules::wheelEpisodes},
    {"autoSpinWaits", &MachineRules::autoSpinWaits},
    {"levelUpCheck", &MachineRules::levelUpCheck},
    {"oneTimeOffer", &MachineRules::oneTimeOffer},
    {"coinBurstHoldsButtons", &MachineRules::coinBurstHoldsButtons},
    {"highlightRepeats", &MachineRules::highlightRepeats},
    {"reelLights", &MachineRules::reelLights},
    {"menuStopsAutoSpin", &MachineRules::menuStopsAutoSpin},
    {"spinClearsWin", &MachineRules::spinClearsWin},
    {"soundsBeforePlinko", &MachineRules::soundsBeforePlinko},
    {"reel1SoundOnlyOnJackpot", &MachineRules::reel1SoundOnlyOnJackpot},
    {"quietLobby", &MachineRules::quietLobby},
    {"bonusCoin", &MachineRules::bonusCoin},
}};

/// The flagship machine departs from the template by all of these.
constexpr std::array<std::string_view, 12> kFlagship{
    "storedLadder", "refill",     "backKeyRatePage",   "wheelEpisodes",     "autoSpinWaits", "levelUpCheck",
    "oneTimeOffer", "coinBurstHoldsButtons", "highlightRepeats", "reelLights", "menuStopsAutoSpin", "spinClearsWin",
};

bool setFlag(MachineRules& rules, std::string_view name) {
    for (const auto& [ruleName, flag] : kRules)
        if (ruleName == name) {
            rules.*flag = true;
            return true;
        }
    return false;
}

}  // namespace

MachineRules MachineRules::named(const std::vector<std::string>& names) {
    MachineRules rules;
    // Flags are only ever set to true, so repeated names and their order make no difference.
    for (const auto& name : names) {
        if (name == "flagship") {
            // Each bundled name must also stand in kRules, as the result of setFlag is not looked
            // at here.
            for (auto flagshipRule : kFlagship) setFlag(rules, flagshipRule);
            continue;
        }
        if (!setFlag(rules, name)) throw UnknownRuleError("the machine rule \"" + name + "\" is not implemented");
    }
    return rules;
}

std::vector<std::string_view> MachineRules::names() {
    std::vector<std::string_view> out{"flagship"};
    for (const auto& entry : kRules) out.push_back(entry.first);
    return out;
}

}  // namespace bv
