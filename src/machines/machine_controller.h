#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "player/bet_ladder_store.h"
#include "player/count_up.h"
#include "presentation/paytable_machine.h"
#include "machine_data/machine_data.h"
#include "machine_data/machine_loader.h"
#include "machine_data/machine_rules.h"
#include "machine_data/paytable_evaluator.h"
#include "runtime/component.h"
#include "runtime/object_edits.h"
#include "runtime/refs.h"

namespace bv {

class UiManager;
class AdManager;
class SoundManager;
class ReelLightManager;
class ReelStrips;
class SpinRewards;
class StoredBalance;
class ComponentFactories;

/// What the symbol highlight shows after a win: each reel's picture number and whether
/// that reel lights up (from the paytable evaluation's ids and highlight).
struct SymbolHighlight {
    std::array<int, 3> ids{};
    std::array<bool, 3> reels{};
};

/// What a spin decides at its press, before anything of it is shown: where each reel will
/// stop, what the paytable makes of that, what the win tail adds, and the win owed for it.
/// The reels and the payout then only show it.
struct DecidedSpin {
    /// What the spin rewards do to it: the win doubled in the rewarded 2x period, one of the
    /// free spins counted down (a spin that took no bet), or neither.
    enum class Boost { None, Doubled, FreeSpin };

    std::array<double, 3> stops{};  ///< where each reel comes to rest (reel 3 after a fast spin)
    bool fastSpin = false;          ///< reels 1 and 2 send reel 3 round fast before it stops
    double reel3FirstStop = 0;      ///< where reel 3 settles before the fast spin takes it again
    Evaluation evaluation;
    Boost boost = Boost::None;
    int boxMultiplier = 1;  ///< the multiplier box's value the common tail used up (1: none)
    OwedWin owed;             ///< the win, recorded in the store at the press
};

/// Where a machine's spin is. One spin reads top to bottom:
/// press (spinButtonReleased, or the hold's longPress) → spinReel takes the bet (debit) and
/// decides the spin (decideSpin: the stops, the win, owed at once, all in the bet's store
/// transaction) and sets the reels looping → endReel stops them at 0.7, 1.0 and 1.3 s (stopSpin), reel 3 maybe
/// after a fast spin → afterReel3Stopped: the nudge or the payout delay → checkPayout
/// evaluates the paytable → the win tail (flagshipTail or commonTail) → startCountWin counts
/// the win up → endOfCount: sounds, plinko, the level-up check, the offer, and what comes
/// next (buttons back, the next automatic or free spin).
///
/// Every spin starts in startSpin, and only from a phase where none is under way: the press
/// (spinReel) is taken only then, and what follows a spin is decided once, at its count's
/// end (endOfCount), which then waits (Continuing, FreeSpinsWaiting) for one continuation
/// to start the next. A coin burst ending during the next spin leaves that spin alone.
enum class SpinPhase {
    Idle,              ///< no spin under way (a continuation may be due: checkAutoSpin)
    Reels,             ///< the bet is taken and the reels loop until their stops
    FastSpin,          ///< reels 1 and 2 asked for it: reel 3 loops fast 4 s more
    Evaluation,        ///< reel 3 has stopped: nudge or payout delay, then checkPayout
    Counting,          ///< the tail has decided the win; it counts up
    Continuing,        ///< the count ended with an automatic or free spin due: it starts 0.5 s later
    FreeSpinsWaiting,  ///< the count ended with free spins due, held by the level-up popup or the wheel
};

/// The slot-machine template: one controller for every machine, driven by the machine's
/// data file (assets/machines/<name>.json: strips, draws, bands, paytable, what follows
/// reel 3, the win tail, and the named rules of machine_rules.h it switches on). The scene
/// only wires the controller to its objects.
///
/// A spin goes through the phases of SpinPhase in order; spin_cycle.cpp, payout.cpp and
/// win_presentation.cpp hold its steps in the same order.
///
/// The controller keeps no stored value across frames: balance and ladder are read from
/// the settings store when used and written back at once.
class MachineController : public Component, public PaytableMachine {
public:
    /// `machineName` names the data file and the component type ("machine2").
    explicit MachineController(std::string machineName);
    ~MachineController() override;

    // --- operations bound to the scene's controls -----------------------------------------
    void openLobby();
    void betMax();
    void betOne();
    void betMinus();
    /// The spin button's press: holding it for 1.5 s of real time starts automatic spinning.
    void spinButtonPressed();
    /// The spin button's release: a spin, unless the hold already started automatic spinning.
    void spinButtonReleased();
    /// The spin button's press let go off the button: no spin, and the hold ends.
    void spinButtonCancelled();
    /// The press: starts a spin unless one is under way or the next one is already due.
    void spinReel();
    void stopAutoSpin();
    void openMenu();
    void openRatePage();
    /// Pays `amt` through the win count (a machine with the bonusCoin rule).
    void collectBonusCoin(double amt);

    // --- fields (scene: set in the scene description) ------------------------------------
    /// scene: the machine's reel strips, which give the highlight picture of each reel and id
    CompRef<bv::ReelStrips> reelStrips;
    std::vector<std::string> anim;  ///< scene, where no reelStrips is given: highlight pictures by id
    CompRef<UiManager> uiMgr;       ///< scene
    ObjectRef betText, creditText, winText;
    std::vector<ObjectRef> reel;
    std::vector<ObjectRef> jackpotLight;
    ObjectRef fastSpinLight;
    ObjectRef spinBtn, betMaxBtn, betOneBtn, betMinusBtn;
    std::vector<ObjectRef> animSymbol;
    ObjectRef levelInfo;
    ObjectRef spinWheelGame, spinWheelPop;
    ObjectRef spinStopButton;
    CompRef<bv::AdManager> adManager;
    /// scene: the free spins and doubled wins this machine's spins use (granted by the ads)
    CompRef<bv::SpinRewards> spinRewards;
    std::vector<int> betVal;
    int betAmount = 3;
    int betId = 0;
    double reelSpeed = 2300;
    double odds = 0, symbolOdd = 0;
    double reel1Id = 0, reel2Id = 0, reel3Id = 0;
    CountUp winCount{"spin"};  ///< the win count; its running value is never reset
    bool spinWheelActive = false;
    bool autoSpin = false;
    ObjectRef timerObj;
    ObjectRef menuPage;  ///< the open settings menu; empty otherwise
    CompRef<bv::SoundManager> soundManager;
    ObjectRef coinAnim;  ///< scene
    int totalSpin = 0;   ///< spins since the last plinko panel
    // Flagship and streak machines:
    CompRef<bv::ReelLightManager> reelLightManager;  ///< scene
    ObjectRef spinStreak;                            ///< scene: filled by totalSpin x 0.04
    ObjectRef ratePage;                              ///< scene
    /// scene: shown between spins while the balance is below the bet, on the machines that do
    /// not refill an empty balance (where it goes below zero instead); it tells the player
    /// where more credits come from.
    ObjectRef lowCreditHint;
    int totalSpinWheel = 0;
    bool nextOneTime = false;
    bool nextOneTimeRunning = false;

    // --- introspection for tests and tools -------------------------------------------------
    [[nodiscard]] const MachineData& data() const { return *data_; }
    // What the paytable page reads (machine_paytable.cpp).
    [[nodiscard]] bool readyForPaytable() const override;
    [[nodiscard]] double paytableBet() const override;
    [[nodiscard]] const MachineData& paytableData() const override;
    [[nodiscard]] const MachineRules& rules() const { return rules_; }
    [[nodiscard]] const std::string& machineName() const { return machineName_; }
    [[nodiscard]] SpinPhase spinPhase() const { return phase_; }

    // --- component hooks -------------------------------------------------------------------
    void configure(const SceneFields& fields) override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;
    Operation operation(std::string_view name) override;

private:
    /// The lobby button's and the back key's way out: not with the settings menu open or the
    /// banner not dealt, nor while a spin's outcome is undecided.
    void leaveForLobby();

    // Bet ladder and buttons (bet_ladder_controller.cpp).
    void setBetArray();
    void refill();
    void showBet(bool grouped);
    void enableBtn();
    void disableButton();
    void setButtons(bool interactable);
    /// Shows or hides lowCreditHint when the balance, the bet or the phase has changed.
    void refreshLowCreditHint();

    // Spin cycle (spin_cycle.cpp).
    /// The one way a spin starts: takes the bet, decides the spin and sets the reels turning.
    /// Called only where no spin is under way (takesPress).
    void startSpin();
    /// Sets a reel looping (blurred) at reelSpeed until stopSpin.
    void turnReel(int reelIndex);
    Routine endReel();
    void stopSpin(int reelIndex);
    void playJackpotLight(int reelIndex);
    void doFastSpin();
    Routine stopFastSpin();
    /// The next automatic or free spin is due: it starts `seconds` from now unless the
    /// level-up popup, the wheel, plinko or a coin burst holds it then.
    void continueAfter(double seconds);
    Routine checkAutoSpin(double seconds);
    /// The level-up popup or the bonus wheel is open: free spins wait until it closes.
    [[nodiscard]] bool freeSpinsHeld() const;
    /// Once per frame: free spins that waited go on (0.5 s later) when nothing holds them.
    void resumeHeldFreeSpins();
    /// No spin is under way and none is due to follow: a press starts one, the buttons may
    /// come back, and a coin burst's or a side count's end decides what follows.
    [[nodiscard]] bool takesPress() const;
    /// The bet of the spin under way is taken and its win not yet decided (the reels turn,
    /// reel 3 spins fast, or the nudge or payout delay runs).
    [[nodiscard]] bool outcomePending() const;
    Routine longPress();
    Routine calculateNudge();
    Routine nudgeOver(double nudgeDelay);
    Routine payoutRoutine();
    void afterReel3Stopped();

    // Payout (payout.cpp).
    /// Draws the spin's stops and decides its win (inside the press's store transaction):
    /// the win is owed before the reels turn.
    [[nodiscard]] DecidedSpin decideSpin();
    void checkPayout();
    void activateSpinWheel();
    void flagshipTail(const DecidedSpin& spin);
    void commonTail(const DecidedSpin& spin);
    void highlightWin(const Evaluation& e);
    Routine nextOneTimeTimer();

    // Win presentation (win_presentation.cpp).
    /// Counts up a win the store owes already. `endsSpin`: this is the count of the spin
    /// under way, whose end closes its cycle.
    void startCountWin(OwedWin owed, bool endsSpin = true);
    /// The same for an amount owed from now on.
    void startCountWin(double amt, bool endsSpin);
    /// The count's steps: the balance and win shown, and the end-of-count steps.
    [[nodiscard]] CountUp::Steps countSteps(double amt, bool endsSpin);
    /// A count's end: the balance and win shown, the phase, endOfCount and the ladder.
    void countEnded(double amt, bool endsSpin, double balance);
    /// The end of a spin that won nothing, a count's first step after its payout.
    Routine endNothingWon(bool endsSpin);
    void endOfCount(double amt);
    void openPlinkoIfDue();
    void playWinEndSounds(double amt);
    void createCoinAnim();
    Routine closeCoinAnim();
    void createBigWin();
    void animateReels(const SymbolHighlight& highlight);
    void settleOpenCounts();
    void showSoundButtons();

    // Helpers.
    [[nodiscard]] StoredBalance& storedBalance() const;
    [[nodiscard]] double balance() const;
    void showBalance(double value);
    [[nodiscard]] int freeSpinsLeft() const;
    /// The next spin is a free one: free spins are left and no doubling runs (which would not
    /// count it down).
    [[nodiscard]] bool freeSpinDue() const;
    /// What the spin rewards make of a decided spin at its payout: a free spin is spent, and the
    /// label shows what still applies. Returns whether that was the last free spin.
    bool spendRewards(const DecidedSpin& spin);
    /// Shows on the win what multiplied it beyond the paytable ("×7"), or nothing.
    void showWinMultiplier(const DecidedSpin& spin);
    [[nodiscard]] GameObject* reelObject(int reelIndex) const;

    std::string machineName_;
    std::shared_ptr<const MachineData> data_;
    MachineRules rules_;
    StoredLadder::Mark betValMark_;  ///< how far betVal follows the stored ladder
    SpinPhase phase_ = SpinPhase::Idle;
    /// The spin under way, from its press to its payout; its win is owed in the store and
    /// not yet handed to the count (the scene going books it).
    std::optional<DecidedSpin> decided_;
    /// The plinko panel this machine opened, while it is open: never a second over it.
    ObjectRef plinkoPanel_;
    RoutineId longPressRoutine_{};
    struct HintInputs {
        std::uint64_t balanceRevision = 0;
        int bet = 0;
        SpinPhase phase = SpinPhase::Idle;
        bool operator==(const HintInputs&) const = default;
    };
    std::optional<HintInputs> hintInputs_;
    mutable StoredBalance* storedBalance_ = nullptr;  ///< the world's, found once  ///< what lowCreditHint was last decided from
    bool longPressFired_ = false;
};

/// Registers a controller for each machine file of the asset folder (machineNamesIn), under
/// the machine's name as its type name ("machine1"); each reads its data file when its scene
/// is built (a file that does not check is a load error naming it). A new machine needs no
/// code: its file, its scene and its row in the lobby's list.
void registerMachineControllers(ComponentFactories& components, const std::filesystem::path& assetDir = defaultAssetDir());

}  // namespace bv
