#pragma once
#include "machine_data/machine_data.h"

namespace bv {

/// What the paytable page reads of the machine it describes. The machine's controller sits
/// above the presentation and offers this; the page names no controller.
class PaytableMachine {
public:
    /// Whether a player could start a spin now: no spin, automatic spin or bonus wheel under
    /// way, and the spin button up. The page opens only then.
    [[nodiscard]] virtual bool readyForPaytable() const = 0;
    /// The bet whose pays the page shows.
    [[nodiscard]] virtual double paytableBet() const = 0;
    [[nodiscard]] virtual const MachineData& paytableData() const = 0;

protected:
    PaytableMachine() = default;
    PaytableMachine(const PaytableMachine&) = default;
    PaytableMachine& operator=(const PaytableMachine&) = default;
    ~PaytableMachine() = default;
};

}  // namespace bv
