/*
 * Checks the words of `math plinko` and passes the chosen format to printPlinkoBoard.
 */
#include "math_commands/plinko_command.h"

#include <optional>
#include <ostream>

#include "command_options/command_options.h"
#include "math_commands/machine_arg.h"
#include "math_commands/plinko_board.h"

namespace bv {

int runPlinkoCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    std::optional<std::string> format;
    std::vector<std::string> extra;
    CommandOptions options;
    options.value("--format", format);
    options.words(extra);
    // parse gives a fault or nothing, so a result here means failure. Faults, extra words and
    // unknown formats all get the same usage line.
    if (options.parse(words) || !extra.empty() || (format && *format != "text" && *format != "json")) {
        err << "usage: brightvault math plinko [--format text|json]\n";
        return kMathBadInput;
    }
    return printPlinkoBoard(format.value_or("text") == "json", out, err);
}

}  // namespace bv
