// The machine controller's bet ladder, bet buttons, refill and button states.
#include "machine_data/bet_ladder_rules.h"
#include "machines/machine_controller.h"
#include "player/balance.h"
#include "player/bet_ladder_store.h"
#include "player/number_format.h"
#include "player/player_keys.h"
#include "runtime/world.h"

namespace bv {

namespace {
constexpr double kTenMillion = 10'000'000;
constexpr double kRefillBalance = 5000;
}  // namespace

void MachineController::setBetArray() {
    const double b = balance();
    if (!rules_.storedLadder) {
        refreshBalanceLadder(betVal, betId, b);
        return;
    }
    auto& store = world().store();
    if (b >= kTenMillion && store.getString(keys::kTenMillion, keyText::kFalse) != keyText::kTrue)
        store.setString(keys::kTenMillion, std::string(keyText::kTrue));
    StoredLadder& ladder = StoredLadder::of(world());
    switch (ladder.refresh()) {
        case StoredLadder::Held::Blank: ladder.store(betVal); return;
        case StoredLadder::Held::NoBet:
            // Nothing in the stored text reads as a bet: keep the ladder in hand rather than
            // playing without one.
            world().log().error("the stored bet ladder holds no bet: \"" + store.getString(keys::kMaxBetVal, "") +
                                "\"");
            return;
        case StoredLadder::Held::Bets: break;
    }
    // Only what was raised since the last refresh is copied.
    ladder.follow(betVal, betValMark_);
    if (betId >= static_cast<int>(betVal.size())) betId = static_cast<int>(betVal.size()) - 1;
}

void MachineController::refill() {
    storedBalance().set(kRefillBalance);
    showBalance(kRefillBalance);
    betId = 0;
    betAmount = betVal.front();
    showBet(true);
}

void MachineController::showBet(bool grouped) {
    setText(betText, grouped ? formatN0(betAmount) : std::to_string(betAmount));
}

void MachineController::betMax() {
    if (rules_.refill && balance() <= 0) refill();
    const double b = balance();
    const int covered = highestCoveredBet(betVal, b, -1);
    if (covered >= 0) {
        betId = covered;
        betAmount = betVal[static_cast<std::size_t>(covered)];
    }
    showBet(false);
}

void MachineController::betOne() {
    if (rules_.refill && balance() <= 0) refill();
    if (rules_.storedLadder) setBetArray();
    betId = betUpIndex(betVal, betId, balance());
    betAmount = betVal[static_cast<std::size_t>(betId)];
    showBet(true);
}

void MachineController::betMinus() {
    if (rules_.storedLadder) setBetArray();
    betId = betDownIndex(betVal, betId, balance());
    betAmount = betVal[static_cast<std::size_t>(betId)];
    showBet(true);
}

void MachineController::refreshLowCreditHint() {
    GameObject* hint = lowCreditHint.get();
    if (!hint || rules_.refill) return;
    const HintInputs now{world().store().revision(keys::kBalanceDouble), betAmount, phase_};
    if (hintInputs_ == now) return;
    hintInputs_ = now;
    // A spin under way keeps what was shown before it: the debit alone would flash the hint
    // over a spin whose win is about to bring the balance back.
    if (phase_ != SpinPhase::Idle) return;
    hint->setActive(balance() < betAmount);
}

void MachineController::setButtons(bool interactable) {
    for (const ObjectRef* r : {&spinBtn, &betOneBtn, &betMaxBtn, &betMinusBtn})
        if (auto* o = r->get(); o && o->button()) o->button()->interactable = interactable;
}

void MachineController::enableBtn() {
    // Never while a spin turns or counts (a bet changed then would change what it pays), nor
    // while the next automatic or free spin is due: its count's end or that continuation
    // gives the buttons back.
    if (!takesPress()) return;
    // The coin burst gives the buttons back itself when it ends.
    if (rules_.coinBurstHoldsButtons && coinAnim.shown()) return;
    setButtons(true);
}

void MachineController::disableButton() { setButtons(false); }

}  // namespace bv
