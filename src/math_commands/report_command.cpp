/*
 * Turns the words of the report command into HTML pages on disk. Options are parsed and bounded
 * first, then one machine or the whole asset folder is loaded and its par sheets are computed on
 * the calling thread. reportMachines cuts the per-bet work and the plinko survey into jobs, which
 * runJobs spreads over threads, each job filling its own slot. Pages are put together and written
 * once the threads are done. Failures travel as optional reason strings or as exceptions, and
 * runReportCommand turns both into an exit status.
 */
#include "math_commands/report_command.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <system_error>
#include <thread>

#include "math_commands/machine_arg.h"
#include "math_commands/math_options.h"
#include "math/parallel_run.h"
#include "math_commands/report_comparison.h"
#include "math_commands/report_library.h"
#include "math_commands/report_machine.h"
#include "math_commands/report_page.h"
#include "session/session.h"
#include "bonus/spin_wheel.h"
#include "machine_data/machine_data_cache.h"
#include "machine_data/machine_loader.h"
#include "math/par_summary.h"
#include "machine_data/machine_files.h"
#include "player/store_preparation.h"
#include "runtime/output_file.h"

namespace bv {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr const char* kCommand = "math report";
constexpr const char* kUsage =
    "usage: brightvault math report MACHINE|FILE.json [--bet B] [--out FILE.html] [--balance B] [--spins N]\n"
    "                               [--players P] [--seed S] [--threads T]\n"
    "       brightvault math report --all [--out DIR] [--balance B] [--spins N] [--players P] [--seed S] [--threads T]\n";
constexpr std::uint64_t kMostThreads = 256;
// The fan keeps every spin of every bet in the page: 10,000 spins a bet keep it to a few MB.
constexpr std::uint64_t kMostPlayers = 100'000;
constexpr std::uint64_t kMostBankrollSpins = 10'000;
// Far above any balance a player reaches, and low enough that no session of top wins
// leaves 64 bits.
constexpr std::uint64_t kMostBalance = 1'000'000'000'000'000;
constexpr const char* kAllFolder = "report";

// What parseOptions hands on. Either all is set and machine and bet are empty, or machine holds a
// non-empty word, which is why reportOne dereferences it without a test.
struct Options {
    std::optional<std::string> machine, out;
    std::optional<std::uint64_t> bet;
    bool all = false;
    ReportSettings settings;
    std::uint64_t threads = 1;
};

std::int64_t firstBalance() { return std::stoll(std::string(kFirstBalance)); }

std::optional<Options> parseOptions(const std::vector<std::string>& words, std::ostream& err) {
    Options o;
    o.settings.balance = firstBalance();
    // hardware_concurrency may return 0 when the count is unknown, so the clamp gives at least one
    // thread. A computer with 32 gets 16 by default, though --threads may ask for more.
    o.threads = std::clamp<std::uint64_t>(std::thread::hardware_concurrency(), 1, 16);
    std::optional<std::string> out, bet, balance, spins, players, seed, threads;
    std::vector<std::string> machines;
    CommandOptions options;
    options.flag("--all", o.all);
    options.value("--out", out);
    options.value("--bet", bet);
    options.value("--balance", balance);
    options.value("--spins", spins);
    options.value("--players", players);
    options.value("--seed", seed);
    options.value("--threads", threads);
    options.words(machines);
    if (!readMathOptions(options, words, kCommand, kUsage, err)) return std::nullopt;
    if (out) {
        // An empty path would count as given and so hide the default file or folder name.
        if (out->empty()) {
            err << kCommand << ": --out needs a path\n";
            return std::nullopt;
        }
        o.out = *out;
    }
    // The bet is later cast to std::int64_t for the ladder lookup; a larger value would turn
    // negative there.
    constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    struct Count {
        std::optional<std::string>* text;
        const char* name;
        std::uint64_t most;
    };
    // Numbers are checked in this table's order, not the order typed, and the first bad one ends
    // the parse. The pointer to the text also serves as the key that picks where the value goes.
    // An option left out keeps its default; --spins 20000 is refused, being above 10,000.
    for (const Count& c : {Count{&bet, "--bet", kLargest}, Count{&balance, "--balance", kMostBalance},
                           Count{&spins, "--spins", kMostBankrollSpins}, Count{&players, "--players", kMostPlayers},
                           Count{&seed, "--seed", kLargest}, Count{&threads, "--threads", kMostThreads}}) {
        if (!*c.text) continue;
        const bool zeroAllowed = c.text == &seed;
        const auto v = countOption(kCommand, c.name, **c.text, zeroAllowed, err);
        if (!v) return std::nullopt;
        if (*v > c.most) {
            err << kCommand << ": " << c.name << " takes at most " << c.most << "\n";
            return std::nullopt;
        }
        if (c.text == &bet) o.bet = *v;
        else if (c.text == &balance) o.settings.balance = static_cast<std::int64_t>(*v);
        else if (c.text == &spins) o.settings.bankrollSpins = *v;
        else if (c.text == &players) o.settings.players = *v;
        else if (c.text == &seed) o.settings.seed = *v;
        else o.threads = *v;
    }
    if (machines.size() > 1) {
        err << kCommand << ": one machine at a time (--all reports every one)\n";
        return std::nullopt;
    }
    if (!machines.empty()) o.machine = machines.front();
    if (o.all && (o.machine || o.bet)) {
        err << kCommand << ": --all reports every machine at every bet of its ladder; it takes no "
            << (o.machine ? "machine" : "--bet") << "\n";
        return std::nullopt;
    }
    if (!o.all && (!o.machine || o.machine->empty())) {
        err << kCommand << ": name a machine, or --all\n" << kUsage;
        return std::nullopt;
    }
    return o;
}

/// Why `file` cannot take a page, or nothing: its folder must be there, and it no folder nor
/// anything a written file may not replace (a store, its journals, a link: output_file.h).
std::optional<std::string> unwritableFile(const fs::path& file) {
    // The error_code overloads do not throw: a path that cannot be examined reads as no folder.
    std::error_code ec;
    if (fs::is_directory(file, ec)) return file.string() + " is a folder";
    // A bare name such as page.html has an empty parent path, which stands for the current folder.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    if (!fs::is_directory(folder, ec)) return "no folder " + folder.string();
    if (auto why = outputRefusal(file, storesToSpare(std::nullopt))) return file.string() + ": " + *why;
    return std::nullopt;
}

/// Writes `text` whole to `file` or not at all: a new owner-only file beside it, renamed over it.
std::optional<std::string> writeWhole(const fs::path& file, const std::string& text) {
    try {
        writeOutputFile(file, text, storesToSpare(std::nullopt));
    } catch (const OutputFileError& e) {
        return e.what();
    }
    return std::nullopt;
}

/// Runs every job on `threads` threads, each taking the next job not yet taken; the first
/// job in order that threw is rethrown at the end.
void runJobs(std::uint64_t threads, const std::vector<std::function<void()>>& jobs) {
    // The atomic increment gives each index to one thread, and failed has a slot for each job, so
    // the threads write to separate elements and need no lock.
    std::atomic<std::size_t> next{0};
    std::vector<std::exception_ptr> failed(jobs.size());
    runInParts(
        std::max<std::uint64_t>(1, std::min<std::uint64_t>(threads, jobs.size())),
        [&](std::uint64_t, std::atomic<std::uint64_t>& done) {
            for (std::size_t j = next++; j < jobs.size(); j = next++) {
                // A throw is stored so that the remaining jobs still run, and so that the error
                // reported depends on job order rather than on thread timing.
                try {
                    jobs[j]();
                } catch (...) {
                    failed[j] = std::current_exception();
                }
                done.fetch_add(1, std::memory_order_relaxed);
            }
        },
        std::nullopt);
    for (const auto& e : failed)
        if (e) std::rethrow_exception(e);
}

/// One machine to report: its data, bets and sheets, and each bet's part once made.
struct MachineJob {
    ReportMachine machine;
    MachineData data;
    // sheets[b] and byBet[b] belong to the same bet; byBet stays empty until reportMachines sizes
    // it.
    std::vector<ParSheet> sheets;
    std::vector<Json> byBet;
};

// Decides whether a machine gets simulation runs; a path that cannot be examined counts as no
// scene.
bool hasScene(const std::string& name) {
    std::error_code ec;
    return fs::is_regular_file(defaultAssetDir() / "scenes" / (name + ".json"), ec);
}

// Compares the files themselves, not the spelling of their paths, so a relative path or a link to
// the asset file matches. An error, such as a missing file, reads as false.
bool isAssetFolderFile(const fs::path& file, const std::string& name) {
    std::error_code ec;
    return fs::equivalent(file, defaultAssetDir() / "machines" / (name + ".json"), ec);
}

/// While it lives, the scenes of a machine file's name play the file's description (a file
/// of the asset folder's is already what they play).
class ServedMachineFile {
public:
    ServedMachineFile(const std::string& name, const MachineData& data) : name_(name) {
        // A description already provided under this name stays in place, and served_ stays false
        // so that the destructor does not remove what this object did not add.
        if (machineDataProvided(name)) return;
        provideMachineData(name, data);
        served_ = true;
    }
    ~ServedMachineFile() {
        if (served_) forgetProvidedMachineData(name_);
    }
    ServedMachineFile(const ServedMachineFile&) = delete;
    ServedMachineFile& operator=(const ServedMachineFile&) = delete;

private:
    std::string name_;
    bool served_ = false;
};

/// Makes each machine's bets and the plinko survey, spread over the threads.
Json reportMachines(std::vector<MachineJob>& machines, const Options& o) {
    Json plinko;
    std::vector<std::function<void()>> jobs;
    // The survey is the first job, so its error is rethrown ahead of any machine's. plinko is
    // complete once runJobs returns.
    jobs.emplace_back([&] { plinko = plinkoSurvey(); });
    for (MachineJob& m : machines) {
        // Sized before any job runs, because the jobs assign to elements from several threads.
        // machines must not grow meanwhile either: the jobs hold references to its elements.
        m.byBet.resize(m.sheets.size());
        // One job a bet, with b captured by value since the loop changes it before the job runs.
        for (std::size_t b = 0; b < m.sheets.size(); ++b)
            jobs.emplace_back([&m, b, &o] { m.byBet[b] = reportAtBet(m.sheets[b], m.machine, o.settings); });
    }
    runJobs(o.threads, jobs);
    return plinko;
}

int reportOne(const Options& o, std::ostream& out, std::ostream& err) {
    MachineJob job;
    if (auto failed = loadMachineArg(*o.machine, kCommand, job.data, err)) return *failed;
    // A copy, because job is moved into the vector below while name is used to the end.
    const std::string name = job.data.name;
    const bool isFile = o.machine->find('/') != std::string::npos || o.machine->ends_with(".json");
    job.machine.word = *o.machine;
    if (hasScene(name)) job.machine.scene = name;

    std::vector<std::int64_t> bets = startingBets(job.data);
    if (o.bet) {
        if (std::find(bets.begin(), bets.end(), static_cast<std::int64_t>(*o.bet)) == bets.end()) {
            std::string ladder;
            for (std::int64_t b : bets) ladder += (ladder.empty() ? "" : ", ") + std::to_string(b);
            err << kCommand << ": a bet of " << *o.bet << " is not on " << name << "'s ladder; its bets are " << ladder
                << "\n";
            return kMathBadInput;
        }
        bets = {static_cast<std::int64_t>(*o.bet)};
    }
    const fs::path file = o.out ? fs::path(*o.out) : fs::path(name + ".html");
    // Checked ahead of the sheets and simulations, so that an unusable path is reported before the
    // long work.
    if (auto why = unwritableFile(file)) {
        err << kCommand << ": cannot write the page: " << *why << "\n";
        return kMathBadInput;
    }
    job.sheets = computeParSheets(job.data, bets, SpinWheel::kWinArray);

    std::vector<MachineJob> machines;
    machines.push_back(std::move(job));
    std::optional<ServedMachineFile> served;
    // Put in place before the threads start and taken away after they finish. If reportMachines
    // throws, the optional's destructor takes it away.
    if (isFile && machines.front().machine.scene && !isAssetFolderFile(*o.machine, name))
        served.emplace(name, machines.front().data);
    const Json plinko = reportMachines(machines, o);
    served.reset();

    const MachineJob& m = machines.front();
    const std::string page = reportPage(machineReport(m.sheets, m.byBet, o.settings, plinko), name + ": the maths");
    if (auto why = writeWhole(file, page)) {
        err << kCommand << ": " << *why << "\n";
        return kMathBadInput;
    }
    out << "Wrote " << file.string() << ": " << name << " at " << bets.size() << (bets.size() == 1 ? " bet" : " bets")
        << "\n";
    return 0;
}

int reportAll(const Options& o, std::ostream& out, std::ostream& err) {
    const fs::path folder = o.out ? fs::path(*o.out) : fs::path(kAllFolder);
    std::error_code ec;
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) {
        err << kCommand << ": --all writes a folder of pages; " << folder.string() << " is a file\n";
        return kMathBadInput;
    }
    fs::create_directories(folder, ec);
    if (ec) {
        err << kCommand << ": cannot make the folder " << folder.string() << ": " << ec.message() << "\n";
        return kMathBadInput;
    }
    // A machine that cannot be loaded is skipped and the others still get their pages; status
    // keeps the failure for the return value.
    int status = 0;
    std::vector<MachineJob> machines;
    for (const std::string& name : machineNamesIn(defaultAssetDir())) {
        MachineJob job;
        try {
            job.data = loadMachine(name);
        } catch (const MachineDataError& e) {
            err << kCommand << ": " << e.what() << "\n";
            status = kMathBadData;
            continue;
        }
        job.machine.word = name;
        if (hasScene(name)) job.machine.scene = name;
        job.sheets = computeParSheets(job.data, startingBets(job.data), SpinWheel::kWinArray);
        machines.push_back(std::move(job));
    }
    if (machines.empty()) {
        err << kCommand << ": no machine to report in " << (defaultAssetDir() / "machines").string() << "\n";
        return kMathBadData;
    }
    const Json plinko = reportMachines(machines, o);

    std::vector<Json> reports;
    // compared keeps pointers into reports, so the vector must not reallocate while it is filled.
    reports.reserve(machines.size());
    std::vector<ComparedMachine> compared;
    for (const MachineJob& m : machines) {
        reports.push_back(machineReport(m.sheets, m.byBet, o.settings, plinko));
        // A bare file name is enough for the link, as index.html stands in the same folder.
        compared.push_back({&reports.back(), m.data.name + ".html"});
        if (auto why = writeWhole(folder / compared.back().page, reportPage(reports.back(), m.data.name + ": the maths"))) {
            err << kCommand << ": " << *why << "\n";
            return kMathBadInput;
        }
    }
    // Written last, once the pages it links to are there. A failure above leaves the pages already
    // written in place.
    if (auto why = writeWhole(folder / "index.html", reportPage(comparisonReport(compared), "Every machine's maths"))) {
        err << kCommand << ": " << *why << "\n";
        return kMathBadInput;
    }
    out << "Wrote " << (folder / "index.html").string() << " and a page for each of " << machines.size()
        << " machines beside it\n";
    return status;
}

}  // namespace

int runReportCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    const auto options = parseOptions(words, err);
    if (!options) return kMathBadInput;
    // Asked before any maths, since reportPage would throw for the same reason only after the work
    // was done.
    if (!reportTexts().chartLibraryBuiltIn) {
        err << kCommand << ": " << ChartLibraryMissing().what() << "\n";
        return kMathBadData;
    }
    try {
        return options->all ? reportAll(*options, out, err) : reportOne(*options, out, err);
    } catch (const std::exception& e) {
        err << kCommand << ": " << e.what() << "\n";
        return kMathBadData;
    }
}

}  // namespace bv
