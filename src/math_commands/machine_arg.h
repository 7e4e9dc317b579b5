#pragma once
#include <iosfwd>
#include <optional>
#include <string>

#include "machine_data/machine_data.h"

namespace bv {

/// Exit status of a math command given arguments it cannot use.
inline constexpr int kMathBadInput = 2;
/// Exit status of a math command whose machine or scene file cannot be used.
inline constexpr int kMathBadData = 1;

/// A machine by name, or by its data file's path when the word names a file ("x/m.json").
/// Returns the exit status on failure, after saying why on `err` after "COMMAND: ".
std::optional<int> loadMachineArg(const std::string& word, const char* command, MachineData& data,
                                  std::ostream& err);

}  // namespace bv
