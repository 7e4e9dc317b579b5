/*
 * Turns the machine word of a math command into loaded data, and turns the loader's exceptions
 * into a message and an exit status. An empty result means that `data` has been filled.
 */
#include "math_commands/machine_arg.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include "machine_data/machine_loader.h"

namespace bv {

std::optional<int> loadMachineArg(const std::string& word, const char* command, MachineData& data,
                                  std::ostream& err) {
    try {
        // "x/m.json" and "m.json" are read as paths, "machine2" as a name.
        if (word.find('/') != std::string::npos || word.ends_with(".json")) {
            std::error_code ec;
            // The overload with `ec` reports a file system error as false instead of throwing; a
            // directory is refused here as well.
            if (!std::filesystem::is_regular_file(word, ec)) {
                err << command << ": no machine file " << word << "\n";
                return kMathBadInput;
            }
            data = loadMachineFile(word);
        } else {
            data = loadMachine(word);
        }
    } catch (const UnknownMachineError& e) {
        err << command << ": " << e.what() << "\n";
        return kMathBadInput;
    } catch (const MachineDataError& e) {
        err << command << ": " << e.what() << "\n";
        return kMathBadData;
    }
    return std::nullopt;
}

}  // namespace bv
