/*
 * Takes the words of a `math` command, picks the subcommand and returns its exit status. `eval`
 * and `par` are carried out here, the other subcommands in their own files. Both follow the same
 * path: read the options, check the words, load the machine, compute, then print the result on
 * `out`. Messages go to `err`, and a failed check returns at once, so a command line that cannot
 * be used leaves `out` empty.
 */
#include "math_commands/math_command.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "math_commands/machine_arg.h"
#include "math_commands/math_options.h"
#include "math_commands/plinko_command.h"
#include "math_commands/report_command.h"
#include "math_commands/session_command.h"
#include "math_commands/simulate_command.h"
#include "bonus/spin_wheel.h"
#include "machine_data/machine_loader.h"
#include "math/par_sheet.h"
#include "math/par_summary.h"
#include "machine_data/paytable_evaluator.h"
#include "machine_data/reel_rules.h"
#include "machine_data/machine_files.h"

namespace bv {

namespace {

constexpr int kBadInput = kMathBadInput;
constexpr int kBadData = kMathBadData;

// Follows messages about the shape of the command line, such as a missing machine or an unknown
// command. A bad value, such as a bet of 0, gets just its own message.
constexpr std::string_view kUsage =
    "usage: brightvault math eval MACHINE [--bet B] -- S1 S2 S3\n"
    "       brightvault math par MACHINE|FILE.json [--bet B] [--format text|json|csv]\n"
    "       brightvault math par --all [--format text|json|csv]\n"
    "           par: exact figures with a column per bet of the starting ladder (or the one --bet):\n"
    "           RTP (paytable and wheel apart and together), hit, wheel, coin-burst and overlay\n"
    "           frequencies, standard deviation, volatility index VI = z x standard deviation\n"
    "           (z = 1.645, 1.960, 2.576 for 90, 95, 99 %), the 95 % RTP range after 10^3 to 10^7\n"
    "           spins, the largest win; each row's probability (exact fraction), 1 in N and\n"
    "           contribution. csv: a line per row, then the summary as \"# figure,bet,value,fraction\"\n"
    "       brightvault math simulate MACHINE --spins N [--threads T] [--seed S] [--bet B] [--plinko play|close]\n"
    "                                 [--format text|json]\n"
    "       brightvault math plinko [--format text|json]\n"
    "       brightvault math session MACHINE --balance B --bet X --spins N --players P [--seed S] [--threads T]\n"
    "                                [--format text|json]\n"
    "       brightvault math report MACHINE|FILE.json [--bet B] [--out FILE.html] [--balance B] [--spins N]\n"
    "                               [--players P] [--seed S] [--threads T]\n"
    "       brightvault math report --all [--out DIR] [--balance B] [--spins N] [--players P] [--seed S] [--threads T]\n"
    "           report: one self-contained HTML page of a machine's maths with its charts (FILE.html\n"
    "           defaults to MACHINE.html); --all: a page for each machine and DIR/index.html comparing\n"
    "           them (DIR defaults to report)\n";

// The whole text must be one finite number: "1.5x" fails the end check, and "inf" and "nan", which
// from_chars reads without error, fail isfinite.
std::optional<double> parseNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Refuses 0, negative numbers, trailing characters and values beyond 64 bits. Callers can
// therefore divide by or multiply with a bet of at least 1.
std::optional<std::int64_t> parseBet(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || value < 1) return std::nullopt;
    return value;
}

// Whole stops print as whole numbers (6, not 6.0).
nlohmann::ordered_json stopJson(double stop) {
    if (stop == std::floor(stop)) return static_cast<std::int64_t>(stop);
    return stop;
}

// Reads the machine and three stops from the plain words and prints one JSON line. The bet and the
// number of words are checked before the machine is loaded, so those mistakes are reported without
// touching a file.
int runEval(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    std::vector<std::string> positional;
    std::optional<std::string> betText;
    CommandOptions options;
    options.value("--bet", betText);
    options.words(positional);
    if (!readMathOptions(options, words, "math eval", kUsage, err)) return kBadInput;
    if (positional.empty()) {
        err << "math eval: name a machine\n" << kUsage;
        return kBadInput;
    }
    std::int64_t bet = 1;
    if (betText) {
        const std::optional<std::int64_t> parsed = parseBet(*betText);
        if (!parsed) {
            err << "math eval: bad bet \"" << *betText << "\": expected a whole number of 1 or more\n";
            return kBadInput;
        }
        bet = *parsed;
    }
    // The machine and three stops make 4 words. With "machine2 1 2" there are 3, and the message
    // says that 2 stops were found.
    if (positional.size() != 4) {
        err << "math eval: expected 3 stops after the machine, found " << positional.size() - 1 << "\n";
        return kBadInput;
    }

    // A failed load has already put its message on `err`; its status, 1 or 2, is passed on
    // unchanged.
    MachineData data;
    if (auto failed = loadMachineArg(positional[0], "math eval", data, err)) return *failed;

    std::array<double, 3> stops{};
    for (std::size_t r = 0; r < 3; ++r) {
        const std::string& text = positional[r + 1];
        const std::optional<double> stop = parseNumber(text);
        if (!stop) {
            err << "math eval: stop " << r + 1 << " \"" << text << "\" is not a number\n";
            return kBadInput;
        }
        // Doubling a double is exact, so this test needs no tolerance: 2.5 becomes 5 and passes,
        // 2.25 becomes 4.5 and is refused.
        if (*stop * 2 != std::floor(*stop * 2)) {
            err << "math eval: stop " << r + 1 << " \"" << text << "\" is not a multiple of 0.5\n";
            return kBadInput;
        }
        // The limits come from the loaded machine, which is why the stops are checked after
        // loading and not with the other words.
        if (!isStopOnStrip(data, *stop)) {
            err << "math eval: stop " << r + 1 << " \"" << text << "\" lies outside the strip ("
                << data.draw.lowestStop() << " to " << data.draw.highestStop() << ")\n";
            return kBadInput;
        }
        stops[r] = *stop;
    }

    const Evaluation e = evaluate(data, stops[0], stops[1], stops[2]);
    // Divides instead of multiplying, because `pays * bet` itself could overflow a signed integer,
    // which is undefined. With pays = 3 the largest bet let through is 3074457345618258602. The
    // test for 0 keeps a losing spin from dividing by zero.
    if (e.pays != 0 && bet > std::numeric_limits<std::int64_t>::max() / e.pays) {
        err << "math eval: bad bet " << bet << ": the win does not fit in 64 bits\n";
        return kBadInput;
    }
    // ordered_json prints the keys in the order they are added here, so moving a line changes the
    // output.
    nlohmann::ordered_json j;
    j["machine"] = data.name;
    j["stops"] = {stopJson(e.stops[0]), stopJson(e.stops[1]), stopJson(e.stops[2])};
    j["row"] = e.row;
    j["pays"] = e.pays;
    j["win"] = e.pays * bet;
    j["wheel"] = e.wheel;
    j["coin"] = e.coin;
    j["overlay"] = e.overlay;
    j["ids"] = e.ids;
    j["highlight"] = e.highlight;
    out << j.dump() << "\n";
    return 0;
}

/// Every machine of the asset folder in one table. A machine file that cannot be used is
/// named on `err` and left out of the table, and the status says so.
int runParAll(const std::string& format, std::ostream& out, std::ostream& err) {
    // Rows follow the order in which machineNamesIn gives the names.
    std::vector<ParSummaryRow> rows;
    int status = 0;
    for (const std::string& name : machineNamesIn(defaultAssetDir())) {
        try {
            // The try sits inside the loop so that one unusable file costs its own row and not the
            // whole table.
            rows.push_back(summarizeMachine(loadMachine(name), SpinWheel::kWinArray));
        } catch (const MachineDataError& e) {
            err << "math par: " << e.what() << "\n";
            status = kBadData;
        }
    }
    // No rows with status 0 means that no name was found. If files were found but each failed,
    // their messages are already on `err`, and the table is printed without rows.
    if (rows.empty() && status == 0) {
        err << "math par: no machine files in " << (defaultAssetDir() / "machines").string() << "\n";
        return kBadData;
    }
    // The table is printed even when some file failed, so a caller has to look at the status to
    // know whether it is complete.
    out << (format == "json" ? parSummaryJson(rows) : format == "csv" ? parSummaryCsv(rows) : parSummaryText(rows));
    return status;
}

// Prints the exact figures of one machine, or hands over to runParAll for --all. The format is
// checked first because both ways use it.
int runPar(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    std::optional<std::string> machine, betText, formatText;
    std::vector<std::string> machines;
    bool all = false;
    CommandOptions options;
    options.flag("--all", all);
    options.value("--bet", betText);
    options.value("--format", formatText);
    options.words(machines);
    if (!readMathOptions(options, words, "math par", kUsage, err)) return kBadInput;
    // An empty word names no machine; the next one may.
    for (const std::string& w : machines) {
        // The order of the words matters: an empty word followed by "machine2" reads machine2,
        // while "machine2" followed by an empty word is refused as a second machine.
        if (machine && !machine->empty()) {
            err << "math par: one machine at a time\n" << kUsage;
            return kBadInput;
        }
        machine = w;
    }
    const std::string format = formatText.value_or("text");
    if (format != "text" && format != "json" && format != "csv") {
        err << "math par: the format is text, json or csv, not \"" << format << "\"\n";
        return kBadInput;
    }
    if (all) {
        // --all brings its own machines and bets, so either extra is an error and is not silently
        // ignored. If both are given, the message names the machine.
        if (machine || betText) {
            err << "math par: --all sums up every machine at a bet of 1 and at the top bet; it takes no "
                << (machine ? "machine" : "--bet") << "\n";
            return kBadInput;
        }
        return runParAll(format, out, err);
    }
    // Catches both no word at all and a lone empty word.
    if (!machine || machine->empty()) {
        err << "math par: name a machine\n" << kUsage;
        return kBadInput;
    }
    std::int64_t bet = 1;
    if (betText) {
        const std::optional<std::int64_t> parsed = parseBet(*betText);
        if (!parsed) {
            err << "math par: bad bet \"" << *betText << "\": expected a whole number of 1 or more\n";
            return kBadInput;
        }
        bet = *parsed;
    }
    MachineData data;
    if (auto failed = loadMachineArg(*machine, "math par", data, err)) return *failed;
    // A column per bet of the ladder the machine starts with, or the one bet asked for.
    const std::vector<std::int64_t> bets = betText ? std::vector<std::int64_t>{bet} : startingBets(data);
    // Declared outside the try because the sheets are printed after it.
    std::vector<ParSheet> sheets;
    try {
        // The sheets are all computed before anything is printed, so an overflow at one bet leaves
        // `out` empty. The overflow counts as bad input, since it is reported as a matter of the
        // bet.
        sheets = computeParSheets(data, bets, SpinWheel::kWinArray);
    } catch (const std::overflow_error& e) {
        err << "math par: bad bet " << bet << ": " << e.what() << "\n";
        return kBadInput;
    }
    out << (format == "json" ? parSheetJson(sheets) : format == "csv" ? parSheetCsv(sheets) : parSheetText(sheets));
    return 0;
}

}  // namespace

int runMathCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Index of the subcommand: for "math par machine2" it is 1 and `rest` becomes "machine2"; for
    // "par machine2" it is 0 with the same `rest`.
    std::size_t first = (!args.empty() && args[0] == "math") ? 1 : 0;
    // Holds for no words at all and for "math" alone, and keeps `args[first]` within range.
    if (first >= args.size()) {
        err << kUsage;
        return kBadInput;
    }
    const std::string& sub = args[first];
    // Starts one past the subcommand; when that is the last word the range is empty, and the
    // subcommand itself decides what to do without words.
    const std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(first) + 1, args.end());
    if (sub == "eval") return runEval(rest, out, err);
    if (sub == "par") return runPar(rest, out, err);
    if (sub == "simulate") return runSimulateCommand(rest, out, err);
    if (sub == "plinko") return runPlinkoCommand(rest, out, err);
    if (sub == "session") return runSessionCommand(rest, out, err);
    if (sub == "report") return runReportCommand(rest, out, err);
    err << "math: unknown command \"" << sub << "\"\n" << kUsage;
    return kBadInput;
}

}  // namespace bv
