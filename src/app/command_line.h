#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace bv {

/// Runs the brightvault command with its arguments (without the program name) and returns
/// the exit status: 0 success, 1 a run that failed, 2 a usage or input error.
int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace bv
