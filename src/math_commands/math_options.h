#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command_options/command_options.h"

namespace bv {

/// Reads a math command's words into `options`. On a fault says it after "COMMAND: " on `err`,
/// with `usage` after an unknown option, and returns false.
[[nodiscard]] bool readMathOptions(CommandOptions& options, const std::vector<std::string>& words,
                                   std::string_view command, std::string_view usage, std::ostream& err);

/// The value of a count option (`--spins 10`), or nothing after saying on `err` what it
/// takes: "COMMAND: --spins takes a whole number of 1 or more, not "x"".
[[nodiscard]] std::optional<std::uint64_t> countOption(std::string_view command, std::string_view name,
                                                       const std::string& text, bool zeroAllowed, std::ostream& err);

}  // namespace bv
