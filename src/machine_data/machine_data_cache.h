#pragma once
#include <memory>
#include <string>

#include "machine_data/machine_data.h"

namespace bv {

/// The checked description of a machine by its name, read from the asset folder's
/// machines/<name>.json the first time it is asked for and kept for the process (building
/// the outcome table is the costly part; every visit of a machine scene uses the same data).
/// Throws what loadMachine throws.
std::shared_ptr<const MachineData> machineDataFor(const std::string& name);

/// Serve `data` for `name` from now on instead of the file (tools and tests that describe a
/// machine in code).
void provideMachineData(const std::string& name, MachineData data);

/// Whether `name` is served from a description given by provideMachineData.
bool machineDataProvided(const std::string& name);

/// Serve `name` from its file again.
void forgetProvidedMachineData(const std::string& name);

}  // namespace bv
