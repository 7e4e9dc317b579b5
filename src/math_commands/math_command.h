#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace bv {

/// `brightvault math ...`: `args` are the words after "math" (a leading "math" is skipped).
///   eval MACHINE [--bet B] -- S1 S2 S3   one JSON object: how the paytable reads three stops
///   par, simulate                        not available yet
/// Returns the exit status: 0, 2 for bad input (message on `err`), 1 for unusable machine data.
int runMathCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace bv
