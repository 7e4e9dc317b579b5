#pragma once
#include "machine_data/machine_loader.h"

namespace bv::test {

/// The flagship's data as shipped, loaded once for all tests.
inline const MachineData& flagshipData() {
    static const MachineData data = loadMachine("machine2", BV_ASSET_DIR);
    return data;
}

}  // namespace bv::test
