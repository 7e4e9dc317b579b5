#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bv {

/// A rule name that the machine controller does not implement.
class UnknownRuleError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// The named rules by which a machine's controller departs from the machine template.
/// Everything a machine does that is plain data (strips, draws, bands, paytable, what follows
/// reel 3, which win tail) lives in its machine file; these are the few behaviours that are
/// code, switched on by name in the same file ("rules": ["flagship"]).
struct MachineRules {
    /// The ladder is the stored "maxBetVal" list (first stored from the twelve-value creation
    /// ladder) and is refreshed first in betOne and betMinus.
    bool storedLadder = false;
    /// A balance of 0 or less is refilled to 5,000 before a bet change or a spin.
    bool refill = false;
    /// The back key shows the rate page instead of leaving for the lobby.
    bool backKeyRatePage = false;
    /// The back key is looked at but does nothing.
    bool backKeyIgnored = false;
    /// Bonus-wheel episodes are counted; every third one shows an interstitial when it ends.
    bool wheelEpisodes = false;
    /// Automatic spins follow one another through the continuation routine (0.5 s after a
    /// count, held by the level-up popup), not at once. Rewarded free spins do on every machine.
    bool autoSpinWaits = false;
    /// The end of every win count runs the level meter's level-up check.
    bool levelUpCheck = false;
    /// The one-time video offer at the end of a win count.
    bool oneTimeOffer = false;
    /// The buttons stay disabled while the coin burst shows; its end enables them (or
    /// starts the next free spin).
    bool coinBurstHoldsButtons = false;
    /// The symbol highlight repeats until the next spin.
    bool highlightRepeats = false;
    /// The reel light shows of the reelLightManager.
    bool reelLights = false;
    /// Opening the settings menu stops automatic spinning.
    bool menuStopsAutoSpin = false;
    /// A spin shows 0 in the win display and kills the highlight's tweens.
    bool spinClearsWin = false;
    /// At the end of a win count the win sounds come before the plinko panel.
    bool soundsBeforePlinko = false;
    /// Reel 1 plays its stop sound only when it rests on its jackpot position.
    bool reel1SoundOnlyOnJackpot = false;
    /// The lobby button writes no diagnostic line.
    bool quietLobby = false;
    /// The public operation collectBonusCoin pays an amount through the win count.
    bool bonusCoin = false;

    /// Rules from their names; "flagship" stands for every rule of the flagship machine.
    /// Throws UnknownRuleError naming a rule that is not implemented.
    static MachineRules named(const std::vector<std::string>& names);
    /// Every rule name, bundles included.
    static std::vector<std::string_view> names();
};

}  // namespace bv
