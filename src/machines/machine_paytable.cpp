// What the paytable page reads of the machine (PaytableMachine).
#include "machines/machine_controller.h"

#include "runtime/game_object.h"

namespace bv {

bool MachineController::readyForPaytable() const {
    if (spinPhase() != SpinPhase::Idle || autoSpin || spinWheelActive) return false;
    const GameObject* spin = spinBtn.get();
    return spin && spin->activeInHierarchy() && spin->button() && spin->button()->interactable;
}

double MachineController::paytableBet() const { return betAmount; }

const MachineData& MachineController::paytableData() const { return data(); }

}  // namespace bv
