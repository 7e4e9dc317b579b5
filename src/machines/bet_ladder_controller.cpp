// The machine controller's bet ladder, bet buttons, refill and button states.
#include "machines/bet_ladder_rules.h"
#include "machines/machine_controller.h"
#include "player/balance.h"
#include "player/bet_ladder.h"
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
    if (b >= kTenMillion) store.setString(keys::kTenMillion, std::string(keyText::kTrue));
    const std::string stored = store.getString(keys::kMaxBetVal, "");
    if (stored.empty()) {
        store.setString(keys::kMaxBetVal, joinLadder(betVal));
        return;
    }
    // The text is read at every refresh; parsing it again is only needed when it changed.
    if (stored == cleanLadderText_) {
        betVal = cleanLadder_;
        if (betId >= static_cast<int>(betVal.size())) betId = static_cast<int>(betVal.size()) - 1;
        return;
    }
    auto parsed = parseLadder(stored, world().log());
    if (!parsed.empty() && joinLadder(parsed) == stored) {
        // A text that reads back exactly (no piece was skipped, so nothing was logged).
        cleanLadderText_ = stored;
        cleanLadder_ = parsed;
    }
    if (parsed.empty()) {
        // Nothing in the stored text reads as a bet: keep the ladder in hand rather than
        // playing without one.
        world().log().error("the stored bet ladder holds no bet: \"" + stored + "\"");
        return;
    }
    betVal = std::move(parsed);
    if (betId >= static_cast<int>(betVal.size())) betId = static_cast<int>(betVal.size()) - 1;
}

void MachineController::refill() {
    writeBalance(world().store(), kRefillBalance);
    showBalance(balance());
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

void MachineController::setButtons(bool interactable) {
    for (const ObjectRef* r : {&spinBtn, &betOneBtn, &betMaxBtn, &betMinusBtn})
        if (auto* o = r->get(); o && o->button()) o->button()->interactable = interactable;
}

void MachineController::enableBtn() {
    // Never while a spin turns or counts (a bet changed then would change what it pays);
    // its count's end gives the buttons back.
    if (spinUnderWay()) return;
    // The coin burst gives the buttons back itself when it ends.
    if (rules_.coinBurstHoldsButtons && coinAnim.shown()) return;
    setButtons(true);
}

void MachineController::disableButton() { setButtons(false); }

}  // namespace bv
