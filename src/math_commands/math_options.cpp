/*
 * Puts the faults of option parsing and of count values into the same "COMMAND: ..." form for the
 * math commands.
 */
#include "math_commands/math_options.h"

#include <ostream>

#include "math/parallel_run.h"

namespace bv {

bool readMathOptions(CommandOptions& options, const std::vector<std::string>& words, std::string_view command,
                     std::string_view usage, std::ostream& err) {
    const auto fault = options.parse(words);
    // No fault means that the variables bound to `options` can now be used.
    if (!fault) return true;
    err << command << ": " << fault->text() << "\n";
    if (fault->kind == CommandOptions::Fault::Kind::UnknownOption) err << usage;
    return false;
}

std::optional<std::uint64_t> countOption(std::string_view command, std::string_view name, const std::string& text,
                                         bool zeroAllowed, std::ostream& err) {
    const auto v = parseCount(text);
    // Text that is no count and a 0 that is not allowed share the message below, which mentions
    // "of 1 or more" just when 0 is refused.
    if (v && (zeroAllowed || *v != 0)) return v;
    err << command << ": " << name << " takes a whole number" << (zeroAllowed ? "" : " of 1 or more") << ", not \""
        << text << "\"\n";
    return std::nullopt;
}

}  // namespace bv
