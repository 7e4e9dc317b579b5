#pragma once
#include <map>
#include <string>

#include "machine_data/machine_loader.h"

namespace bv::test {

/// A machine's data as shipped in assets/machines, loaded once per test program.
inline const MachineData& shippedMachine(const std::string& name) {
    static std::map<std::string, MachineData> loaded;
    auto it = loaded.find(name);
    if (it == loaded.end()) it = loaded.emplace(name, loadMachine(name, BV_ASSET_DIR)).first;
    return it->second;
}

}  // namespace bv::test
