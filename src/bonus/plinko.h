#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "player/count_up.h"
#include "runtime/component.h"
#include "runtime/refs.h"

namespace bv {

class UiManager;
class AdManager;
class LeaderboardManager;

/// The plinko panel that a machine opens every 25 spins, over its reels. The player picks a
/// bet from the panel's own ladder, touches a drop point, and the ball falls through the pegs
/// (real physics) into a pocket named "winBox" + its multiplier; collecting pays
/// multiplier x bet through the registry's count-up and closes the panel.
///
/// Scene fields: levelInfo (not read), creditText, betText, ball, winPop, multiText,
/// winPopTitle (the result's heading), hitSnd (the object carrying the peg sound). The machine sets `uiManager` and `leaderboard`.
/// Operations: betOne, betMinus, setBall (argument: the drop point's object name),
/// collectWinning, openMenu, openLobby (does nothing), turnOnSound, turnOffSound.
class Plinko : public Component {
public:
    static constexpr std::array<int, 10> kBetVal{3, 10, 50, 100, 250, 500, 1000, 10000, 25000, 50000};

    /// The machine's registry.
    CompRef<bv::UiManager> uiManager;
    CompRef<bv::LeaderboardManager> leaderboard;
    ObjectRef levelInfo, creditText, betText, ball, winPop, multiText, winPopTitle, hitSnd;

    int betAmount = kBetVal[0];
    int betId = 0;

    void configure(const SceneFields& fields) override;
    /// Shows the balance, counts the panel in "plinkoPlayed", hides the banner and loads an
    /// interstitial.
    void start() override;
    Operation operation(std::string_view name) override;
    /// The panel goes without its collection (the scene unloads, the game quits): what the
    /// drop owes is paid, whether the ball has reached its pocket or is still falling.
    void onDestroy() override;

    void betOne();
    void betMinus();
    /// Takes the bet (with no balance test) and lets the ball fall from the drop point, a
    /// whole 0 to 9 units higher as the game's random source draws it. Once per panel. The
    /// drop point and the drawn height fix the fall, so the pocket is known now: what it pays
    /// is owed in the same store transaction as the bet (the stake itself, should the ball
    /// be seen to reach no pocket).
    void setBall(GameObject& dropPoint);
    /// A pocket was reached: hold its multiplier and show the result popup, headed by what
    /// the pocket does to the bet (resultTitle). A pocket other than the one foreseen (none
    /// is, in play) is owed instead, in one transaction.
    void startCountingWin(double amt);
    /// The result's heading: a win only above 1x; at or below it the part of the bet that
    /// comes back.
    [[nodiscard]] static const char* resultTitle(double multiplier);
    /// Pays the pocket's multiplier x bet through the registry's count-up, shows the
    /// interstitial, clears "plinkoPlayed", shows the banner again and destroys the panel.
    void collectWinning();
    void openMenu();
    void openLobby() {}
    /// The panel's own sound buttons: the scene's sound switch, and the faces flipped.
    void turnOnSound();
    void turnOffSound();
    /// Plays the peg sound.
    void playHit();

    [[nodiscard]] double multiplier() const { return multiplier_; }
    /// A pocket has been reached (its multiplier is `multiplier()`).
    [[nodiscard]] bool pocketReached() const { return reached_; }
    [[nodiscard]] bool ballDropped() const;
    /// The multiplier of the pocket the drop's fall leads to; empty before a drop, or when
    /// the fall reaches no pocket.
    [[nodiscard]] std::optional<double> foreseenMultiplier() const { return foreseen_; }

private:
    void showBet();
    [[nodiscard]] double balance() const;
    /// The pocket the ball, just shown at its drop place, will reach.
    [[nodiscard]] std::optional<double> foreseePocket(const GameObject& ball) const;

    CompRef<bv::AdManager> adManager_;
    ObjectRef menuPage_;
    double multiplier_ = 0;
    std::optional<double> foreseen_;
    /// What the panel owes in the store (from the drop, or a pocket reached) until it is
    /// collected or the panel goes.
    std::optional<OwedWin> owed_;
    int plinkoPlayed_ = 0;
    bool reached_ = false;
    bool collected_ = false;
};

/// On every pocket of the plinko board and on its ball (or a peg): a pocket ("winBox" +
/// multiplier, such as winBox2 or winBox0.5) pays its multiplier once; a peg (a name
/// containing "col") plays the peg sound at every touch, through its own collider or, when it
/// carries none, the ball's (so a board of a hundred pegs builds one collider for them, not a
/// hundred). A pocket name whose multiplier is not a number is a load error.
class plinkoCollider : public Component {
public:
    CompRef<bv::Plinko> plinko;
    bool winCollected = false;

    void configure(const SceneFields& fields) override;
    void onContact(GameObject& other) override;

    /// The multiplier written in a pocket name ("winBox0.5" gives 0.5); empty for any other name.
    [[nodiscard]] static std::optional<double> pocketMultiplier(std::string_view objectName);
};

}  // namespace bv
