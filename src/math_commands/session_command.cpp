/*
 * Estimates by sampling how a bankroll fares on one machine, and prints the result as text or
 * JSON. The words of the command become checked options, the machine's data becomes a par sheet,
 * and the sheet's outcomes become one sampling table that the threads share. The threads fill
 * separate stretches of two result arrays, one entry a player, which are summarized after the last
 * thread is done. Limits are checked before those arrays are allocated, since the sampling relies
 * on them to keep its sums in 64 bits. Refused input ends with an exit code and a message on the
 * error stream.
 */
#include "math_commands/session_command.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <iomanip>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>

#include "math_commands/machine_arg.h"
#include "math_commands/math_options.h"
#include "math/parallel_run.h"
#include "math/bankroll_figures.h"
#include "math/bankroll_sampler.h"
#include "bonus/spin_wheel.h"
#include "math/outcome_distribution.h"
#include "math/par_sheet.h"

namespace bv {

namespace {

constexpr const char* kCommand = "math session";
constexpr const char* kUsage =
    "usage: brightvault math session MACHINE --balance B --bet X --spins N --players P [--seed S] [--threads T] "
    "[--format text|json]\n";
// The end of every session is kept, 16 bytes a player, for the percentiles and the median.
constexpr std::uint64_t kMostPlayers = 20'000'000;
constexpr std::uint64_t kMostThreads = 256;
// Runs that sample fewer spins than this (well under a second) draw no progress line.
constexpr double kProgressFrom = 2e8;

// The optional counts have no default and must be given; seed, threads and format keep the values
// set here when their option is absent.
struct Options {
    std::string machine;
    std::optional<std::uint64_t> balance, bet, spins, players;
    std::uint64_t seed = 1, threads = 1;
    std::string format = "text";
};

// Gathers the raw texts first, then converts and checks them, and stops at the first fault with
// nothing returned. On success the four optional counts hold values, balance and bet fit a signed
// 64-bit integer, and the thread count does not exceed the player count; runBankrollSamples
// dereferences and casts on the strength of that.
std::optional<Options> parseOptions(const std::vector<std::string>& words, std::ostream& err) {
    Options o;
    std::optional<std::string> balance, bet, spins, players, seed, threads, format;
    std::vector<std::string> machines;
    CommandOptions options;
    options.value("--balance", balance);
    options.value("--bet", bet);
    options.value("--spins", spins);
    options.value("--players", players);
    options.value("--seed", seed);
    options.value("--threads", threads);
    options.value("--format", format);
    options.words(machines);
    if (!readMathOptions(options, words, kCommand, kUsage, err)) return std::nullopt;
    if (format) {
        if (*format != "text" && *format != "json") {
            err << kCommand << ": the format is text or json, not \"" << *format << "\"\n";
            return std::nullopt;
        }
        o.format = *format;
    }
    // The pairs hold addresses of the local texts, so the comparisons below tell by identity, not
    // by content, which option is at hand. A new count needs a pair here and a branch below, or it
    // falls through to the last else and sets the threads.
    for (const auto& [text, name] : {std::pair{&balance, "--balance"}, std::pair{&bet, "--bet"},
                                     std::pair{&spins, "--spins"}, std::pair{&players, "--players"},
                                     std::pair{&seed, "--seed"}, std::pair{&threads, "--threads"}}) {
        // An absent option is passed over here: seed and threads keep their defaults, and a
        // required count stays empty for the check further down to report.
        if (!*text) continue;
        // A balance of 0 is a balance that pays no bet, refused below with the bet named.
        const bool zeroAllowed = text == &seed || text == &balance;
        const auto v = countOption(kCommand, name, **text, zeroAllowed, err);
        if (!v) return std::nullopt;
        if (text == &balance) o.balance = v;
        else if (text == &bet) o.bet = v;
        else if (text == &spins) o.spins = v;
        else if (text == &players) o.players = v;
        else if (text == &seed) o.seed = *v;
        else o.threads = *v;
    }
    if (machines.size() > 1) {
        err << kCommand << ": one machine at a time\n";
        return std::nullopt;
    }
    if (machines.empty()) {
        err << kCommand << ": name a machine\n" << kUsage;
        return std::nullopt;
    }
    o.machine = machines.front();
    // Looks in the order balance, bet, spins, players and names the first one missing, so a
    // command that lacks both bet and players is told about the bet.
    for (const auto& [given, name] : {std::pair{o.balance, "--balance"}, std::pair{o.bet, "--bet"},
                                      std::pair{o.spins, "--spins"}, std::pair{o.players, "--players"}}) {
        if (!given) {
            err << kCommand << ": " << name << " is missing\n" << kUsage;
            return std::nullopt;
        }
    }
    // From here on the four counts are known to be present and can be dereferenced.
    if (*o.players > kMostPlayers) {
        err << kCommand << ": --players takes at most " << kMostPlayers << "\n";
        return std::nullopt;
    }
    // Checked before the count is lowered to the number of players, so 300 threads for 10 players
    // is refused, while 200 threads for 10 players runs with 10.
    if (o.threads > kMostThreads) {
        err << kCommand << ": --threads takes at most " << kMostThreads << "\n";
        return std::nullopt;
    }
    // Balance and bet are cast to signed 64-bit values later; a larger number would turn negative
    // there. If both are too large, the message names the balance.
    constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (*o.balance > kLargest || *o.bet > kLargest) {
        err << kCommand << ": " << (*o.balance > kLargest ? "--balance" : "--bet") << " takes at most " << kLargest
            << "\n";
        return std::nullopt;
    }
    // More threads than players would leave some idle.
    o.threads = std::min(o.threads, *o.players);
    return o;
}

// Joins the bets with commas: 1, 5 and 10 give "1, 5, 10", and an empty ladder gives an empty
// text.
std::string ladderText(const std::vector<std::int64_t>& ladder) {
    std::string s;
    for (std::int64_t b : ladder) s += (s.empty() ? "" : ", ") + std::to_string(b);
    return s;
}

// What both printers need. The options are held by reference, so they must outlive the Run.
struct Run {
    const Options& options;
    std::int64_t balance, bet;
    std::uint64_t spins, players;
    std::size_t outcomes;
    double rtp;
    BankrollFigures figures;
    double seconds;
};

// Without a median the text gives the session length as a lower bound: "more than 500 spins" for
// sessions of 500, against "120 spins until broke" when there is one.
std::string brokeMedianText(const Run& r) {
    const auto& m = r.figures.medianSpinsUntilBroke;
    const auto spins = [](std::uint64_t n) { return std::to_string(n) + (n == 1 ? " spin" : " spins"); };
    return m ? spins(*m) + " until broke" : "more than " + spins(r.spins);
}

void printText(const Run& r, std::ostream& out) {
    const BankrollFigures& f = r.figures;
    const Options& o = r.options;
    // Fixed notation and precision stay set on the stream, so each change below holds until the
    // next one: four decimals for shares, two for credits.
    out << std::fixed << std::setprecision(4);
    out << "Sessions: " << o.machine << ", balance " << r.balance << ", bet " << r.bet << ", " << r.spins << " spins, "
        << r.players << " players, seed " << o.seed << ", " << o.threads << (o.threads == 1 ? " thread" : " threads")
        << " (base game, each spin drawn from its exact law)\n";
    out << "Spin law       " << r.outcomes << " outcomes, RTP " << r.rtp * 100 << " %\n";
    out << "Balance after " << r.spins << " spins (a player who goes broke keeps what is left):\n";
    out << std::setprecision(2);
    out << "Mean           " << static_cast<double>(f.mean) << " +/- " << static_cast<double>(f.margin) << " (95 %)\n";
    out << "Deviation      " << static_cast<double>(f.deviation) << "\n";
    out << "Percentiles   ";
    for (std::size_t i = 0; i < f.percentile.size(); ++i)
        out << (i == 0 ? " " : ", ") << BankrollFigures::kPercentiles[i] << " %: " << f.percentile[i];
    out << "\n" << std::setprecision(4);
    out << "Above start    " << f.aboveStart * 100 << " % of players end above " << r.balance << "\n";
    out << "Broke          " << f.broke * 100 << " % of players cannot pay a bet before spin " << r.spins << " is played\n";
    out << "Time on device median " << brokeMedianText(r) << "\n";
    // A run too short for the clock to measure gives rates of 0 instead of a division by zero.
    const double perSecond = r.seconds > 0 ? 1 / r.seconds : 0;
    out << std::setprecision(3) << "Time           " << r.seconds << " s: " << std::setprecision(0)
        << static_cast<double>(r.players) * perSecond << " players/s, "
        << static_cast<double>(f.sampledSpins) * perSecond << " sampled spins/s (" << f.sampledSpins
        << " spins sampled)\n";
}

// Shares and the RTP stay fractions here, where the text output multiplies them by 100: 0.95 in
// JSON reads as 95.0000 % in text. The keys come out in the order they are assigned.
void printJson(const Run& r, std::ostream& out) {
    const BankrollFigures& f = r.figures;
    nlohmann::ordered_json j;
    j["machine"] = r.options.machine;
    j["balance"] = r.balance;
    j["bet"] = r.bet;
    j["spins"] = r.spins;
    j["players"] = r.players;
    j["seed"] = r.options.seed;
    j["threads"] = r.options.threads;
    j["outcomes"] = r.outcomes;
    j["rtp"] = r.rtp;
    nlohmann::ordered_json end;
    end["mean"] = static_cast<double>(f.mean);
    end["margin"] = static_cast<double>(f.margin);
    end["deviation"] = static_cast<double>(f.deviation);
    nlohmann::ordered_json percentiles;
    for (std::size_t i = 0; i < f.percentile.size(); ++i)
        percentiles[std::to_string(BankrollFigures::kPercentiles[i])] = f.percentile[i];
    end["percentiles"] = percentiles;
    end["aboveStart"] = f.aboveStart;
    j["endBalance"] = end;
    j["broke"] = f.broke;
    // A reader finds one of two keys, "median" or "medianMoreThan", and has to handle both.
    if (f.medianSpinsUntilBroke) j["timeOnDevice"] = {{"median", *f.medianSpinsUntilBroke}};
    else j["timeOnDevice"] = {{"medianMoreThan", r.spins}};
    j["sampledSpins"] = f.sampledSpins;
    const double perSecond = r.seconds > 0 ? 1 / r.seconds : 0;
    j["seconds"] = r.seconds;
    j["playersPerSecond"] = static_cast<double>(r.players) * perSecond;
    j["sampledSpinsPerSecond"] = static_cast<double>(f.sampledSpins) * perSecond;
    out << j.dump(2) << "\n";
}

int runBankrollSamples(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    const auto parsed = parseOptions(words, err);
    if (!parsed) return kMathBadInput;
    const Options& o = *parsed;
    MachineData data;
    // A value comes back on failure alone, and it is the exit code to pass on.
    if (auto failed = loadMachineArg(o.machine, kCommand, data, err)) return *failed;

    const std::vector<std::int64_t> ladder = startingBets(data);
    if (std::find(ladder.begin(), ladder.end(), static_cast<std::int64_t>(*o.bet)) == ladder.end()) {
        err << kCommand << ": a bet of " << *o.bet << " is not on " << data.name << "'s ladder; its bets are "
            << ladderText(ladder) << "\n";
        return kMathBadInput;
    }
    const auto bet = static_cast<std::int64_t>(*o.bet);
    const auto balance = static_cast<std::int64_t>(*o.balance);
    // A balance equal to the bet is accepted, as it pays for one spin; a balance of 0 ends up
    // here.
    if (balance < bet) {
        err << kCommand << ": a balance of " << balance << " cannot pay one bet of " << bet << "\n";
        return kMathBadInput;
    }
    const ParSheet sheet = computeParSheet(data, bet, SpinWheel::kWinArray);
    const std::vector<SpinOutcome> outcomes = spinOutcomes(sheet);
    const BankrollTable table(outcomes, bet);
    // The balance rises by at most the top win less the bet a spin; it must stay in 64 bits.
    const std::uint64_t spins = *o.spins, players = *o.players;
    __extension__ typedef unsigned __int128 Wide;
    // A top win no larger than the bet can't raise a balance, so the product is skipped; a
    // negative gain cast to the unsigned type would become huge. The product is taken in 128 bits
    // because it could itself wrap in 64. With a bet of 10, a top win of 1,000 and 1,000,000
    // spins, the gain is 990 and the most a balance can rise is 990,000,000.
    const std::int64_t topGain = table.topWin() - bet;
    if (topGain > 0 && Wide{spins} * static_cast<Wide>(topGain) >
                           static_cast<Wide>(std::numeric_limits<std::int64_t>::max() - balance)) {
        err << kCommand << ": " << spins << " spins of top wins could take a balance past 64 bits; take fewer spins\n";
        return kMathBadInput;
    }
    if (Wide{spins} * players > Wide{std::numeric_limits<std::uint64_t>::max()}) {
        err << kCommand << ": " << players << " players of " << spins << " spins are more spins than a run can count\n";
        return kMathBadInput;
    }

    // Both arrays get their full size before the threads start, so no thread has to grow an array
    // that the others use.
    BankrollResults results;
    results.balance.resize(players);
    results.spins.resize(players);
    const auto started = std::chrono::steady_clock::now();
    runInParts(
        o.threads,
        [&](std::uint64_t k, std::atomic<std::uint64_t>& done) {
            // The stretches join without gap or overlap, as one part's end is the next one's
            // start: 10 players on 3 threads give 0 to 3, 3 to 6 and 6 to 10, the end excluded.
            // None is empty, since there are no more threads than players, and the limits on both
            // keep the products far below 64 bits.
            const std::uint64_t first = players * k / o.threads, last = players * (k + 1) / o.threads;
            (void)sampleBankrolls(table, balance, spins, o.seed, first, last, results, done);
        },
        static_cast<double>(players) * static_cast<double>(spins) >= kProgressFrom && errorStreamIsTerminal()
            ? std::optional<ProgressLine>{{err, kCommand, "players", players}}
            : std::nullopt);
    // Read before the results are summarized, so the printed rates cover the sampling without the
    // loading or the summary.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const Run run{o, balance, bet, spins, players, outcomes.size(), sheet.rtp, summarizeBankrolls(results, balance, spins),
                  seconds};
    if (o.format == "json") printJson(run, out);
    else printText(run, out);
    return 0;
}

}  // namespace

// Exceptions stop here and become a message and the bad-data exit code; refused options and bets
// come back as ordinary return values instead.
int runSessionCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    try {
        return runBankrollSamples(words, out, err);
    } catch (const std::exception& e) {
        err << kCommand << ": " << e.what() << "\n";
        return kMathBadData;
    }
}

}  // namespace bv
