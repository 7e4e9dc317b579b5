#pragma once
#include <CLI/App.hpp>
#include <optional>
#include <string>
#include <vector>

namespace bv {

/// One command's options, read by CLI11. Values are taken as text and judged by the command
/// itself, so a bad number says what that command expects; `--bet=3` is `--bet 3`, the last
/// of a repeated option counts, and after `--` every word is a plain word (a stop of -0.5).
///
///   CommandOptions o;
///   o.value("--bet", betText);
///   o.flag("--all", all);
///   o.words(machines);
///   if (const auto fault = o.parse(args)) err << "math par: " << fault->text() << "\n";
class CommandOptions {
public:
    /// Why the words could not be read.
    struct Fault {
        enum class Kind { UnknownOption, MissingValue, ValueOfAFlag } kind;
        std::string option;  ///< as written ("--fast", "-x")
        /// "unknown option --fast", "--bet needs a value", "--all takes no value".
        [[nodiscard]] std::string text() const;
    };

    CommandOptions();

    /// An option that takes a value; `names` as CLI11 writes them ("--bet", "-o,--out").
    void value(const std::string& names, std::optional<std::string>& into);
    /// An option without a value.
    void flag(const std::string& names, bool& into);
    /// Every word that is not an option or an option's value, in order.
    void words(std::vector<std::string>& into);

    /// Reads `args` into what was named; the first fault, if any.
    [[nodiscard]] std::optional<Fault> parse(const std::vector<std::string>& args);

private:
    CLI::App app_;
    std::vector<std::string> valueNames_, flagNames_;
};

}  // namespace bv
