// Machine data files: any text loads or is refused with a MachineDataError.
#include "fuzz_target.h"
#include "machine_data/machine_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        (void)bv::parseMachineData(bv::fuzz::text(data, size), "fuzz.json");
    } catch (const bv::MachineDataError&) {
    }
    return 0;
}
