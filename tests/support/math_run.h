#pragma once
// A `brightvault math ...` command run in the test's process, with what it printed.
#include <sstream>
#include <string>
#include <vector>

#include "math_commands/math_command.h"

namespace bv::test {

struct MathResult {
    int status;
    std::string out, err;
};

/// `args` are the words after "math".
inline MathResult math(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = runMathCommand(args, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace bv::test
