#include "math_commands/simulate_command.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <ostream>
#include <thread>

#include "math/chi_square.h"
#include "math_commands/machine_arg.h"
#include "math_commands/math_options.h"
#include "math/parallel_run.h"
#include "session/session.h"
#include "bonus/plinko.h"
#include "bonus/plinko_survey.h"
#include "bonus/spin_wheel.h"
#include "machines/machine_controller.h"
#include "math/par_sheet.h"
#include "machine_data/paytable_evaluator.h"
#include "player/balance.h"
#include "player/player_keys.h"
#include "scripted_services/scripted_ad_network.h"

namespace bv {

namespace {

constexpr int kBadInput = kMathBadInput;
constexpr int kBadData = kMathBadData;
// A balance no run can spend, so that every spin takes the chosen bet (no refill, no fallback).
constexpr double kStartBalance = 1e15;
// Settling time after the buttons return, for count-ups that book a prize or a reward.
constexpr double kSettleSeconds = 1.5;
// A plinko ball that has reached no pocket after this long (game seconds) is given up.
constexpr double kLongestFall = 60;
constexpr double kFallSlice = 0.25;
// Runs shorter than this show no progress line.
constexpr std::uint64_t kProgressFrom = 20'000;

GameObject* pressable(GameObject* o) { return o && o->button() && o->button()->interactable ? o : nullptr; }

GameObject* shownButton(World& world, std::string_view name) { return pressable(world.find(name)); }

/// The objects of one name that the scene holds from its load, found once in scene order:
/// the first shown one is what World::find gives, without walking the tree at every look.
class SceneObjects {
public:
    SceneObjects(World& world, std::string_view name) {
        world.forEachObject([&](GameObject& o) {
            if (o.name() == name) handles_.push_back(o.handle());
        });
    }
    [[nodiscard]] GameObject* firstShown(const World& world) const {
        for (const ObjectHandle h : handles_)
            if (GameObject* o = world.resolve(h); o && o->activeInHierarchy()) return o;
        return nullptr;
    }

private:
    std::vector<ObjectHandle> handles_;
};

void tap(World& world, GameObject& button) {
    world.input().push({InputEvent::Kind::Press, button.handle()});
    world.input().push({InputEvent::Kind::Release, button.handle()});
    world.step(0);
}

/// Running sums for a mean and its spread; sums of parts merge exactly in a fixed order.
struct Moments {
    double n = 0, sum = 0, squares = 0;
    void add(double x) {
        n += 1;
        sum += x;
        squares += x * x;
    }
    void merge(const Moments& o) {
        n += o.n;
        sum += o.sum;
        squares += o.squares;
    }
    [[nodiscard]] double mean() const { return n > 0 ? sum / n : 0; }
    [[nodiscard]] double deviation() const { return n > 1 ? std::sqrt(std::max(0.0, squares / n - mean() * mean())) : 0; }
    /// Half the width of the 95 % confidence interval of the mean.
    [[nodiscard]] double margin() const { return n > 1 ? 1.96 * deviation() / std::sqrt(n) : 0; }
};

/// What one world's spins add up to.
struct Totals {
    Moments returns, hits, wheels;
    std::uint64_t plinkoPanels = 0;
    /// The plinko balls: each one's return per plinko bet, and what they staked and paid.
    Moments plinko;
    double plinkoStaked = 0, plinkoPaid = 0;
    std::uint64_t plinkoLost = 0;  ///< balls that reached no pocket
    std::vector<double> rows;                  ///< spins decided by each paytable entry
    std::array<std::vector<double>, 3> stops;  ///< each reel's stops by draw position
    void merge(const Totals& o) {
        returns.merge(o.returns);
        hits.merge(o.hits);
        wheels.merge(o.wheels);
        plinkoPanels += o.plinkoPanels;
        plinko.merge(o.plinko);
        plinkoStaked += o.plinkoStaked;
        plinkoPaid += o.plinkoPaid;
        plinkoLost += o.plinkoLost;
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i] += o.rows[i];
        for (std::size_t r = 0; r < 3; ++r)
            for (std::size_t i = 0; i < stops[r].size(); ++i) stops[r][i] += o.stops[r][i];
    }
};

struct Options {
    std::string machine;
    std::uint64_t spins = 0, seed = 1, threads = 1;
    std::optional<std::uint64_t> bet;
    /// Play each plinko panel's ball (a physics fall of a few seconds, frame by frame), or
    /// close the panels unplayed for base-game runs at full speed.
    bool playPlinko = false;
    std::string format = "text";
};

/// One world playing its share of the spins through the real controller.
class SimulatedWorld {
public:
    SimulatedWorld(const Options& o, std::uint64_t seed)
        : session_(sessionOptions(seed)), machine_(o.machine), playPlinko_(o.playPlinko), dropPoints_(partSeed(seed, 1)) {
        World& world = session_.world();
        if (!world.hasScene(machine_)) throw BadInput("no machine scene named \"" + machine_ + "\"");
        writeBalance(world.store(), kStartBalance);
        world.loadSceneNow(machine_);
        world.step(0);
        controllerObject_ = world.find(machine_);
        controller_ = controllerObject_ ? controllerObject_->component<MachineController>() : nullptr;
        spinButton_ = world.find("spinBtn");
        if (!controller_ || !spinButton_) throw BadInput("the scene \"" + machine_ + "\" holds no machine to spin");
        wheelButton_.emplace(world, "spinWheelBtn");
        wheelPopButton_.emplace(world, "removeSpinPop");
        wheelGame_.emplace(world, "spinWheelGame");
        wheelPop_.emplace(world, "spinWheelPop");
        if (o.bet) {
            int index = -1;
            for (std::size_t i = 0; i < controller_->betVal.size(); ++i)
                if (static_cast<std::uint64_t>(controller_->betVal[i]) == *o.bet) index = static_cast<int>(i);
            if (index < 0) throw BadInput("the bet must be one of the machine's bets");
            controller_->betId = index;
            controller_->betAmount = controller_->betVal[static_cast<std::size_t>(index)];
        }
    }

    struct BadInput : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    [[nodiscard]] const MachineController& controller() const { return *controller_; }

    Totals play(std::uint64_t spins, std::atomic<std::uint64_t>& done) {
        World& world = session_.world();
        const MachineData& data = controller_->data();
        Totals t;
        t.rows.assign(data.rows.size(), 0.0);
        for (auto& s : t.stops) s.assign(static_cast<std::size_t>(data.draw.count), 0.0);
        const double stake = controller_->betAmount;
        for (std::uint64_t spin = 0; spin < spins; ++spin) {
            const double before = readBalance(world.store(), world.log());
            const int levelBefore = world.store().getInt(keys::kLevelNumber);
            bool wheel = false;
            tap(world, *spinButton_);
            // Run until the buttons are back and nothing waits for a press.
            for (int guard = 0; guard < 10000; ++guard) {
                world.fastForward(0.25);
                if (GameObject* b = pressable(wheelButton_->firstShown(world))) {
                    wheel = true;
                    tap(world, *b);
                } else if (GameObject* pop = pressable(wheelPopButton_->firstShown(world))) {
                    tap(world, *pop);
                } else if (GameObject* thanks = levelUpSince(levelBefore) ? shownButton(world, "thanksBtn") : nullptr) {
                    // The level-up popup is made at a level-up, which stores the new level first.
                    tap(world, *thanks);
                } else if (spinButton_->activeInHierarchy() && spinButton_->button()->interactable &&
                           !wheelGame_->firstShown(world) && !wheelPop_->firstShown(world)) {
                    break;
                }
            }
            world.fastForward(kSettleSeconds);
            // Level rewards are not the machine's return: take them out.
            double levelRewards = 0;
            for (int level = levelBefore + 1; level <= world.store().getInt(keys::kLevelNumber); ++level)
                levelRewards += level * 100.0;
            const double won = readBalance(world.store(), world.log()) - before + stake - levelRewards;
            // The plinko panel (a child of the machine) is a bonus game of its own, after the
            // base game's spin: its ball is played and counted apart.
            if (GameObject* panel = controllerObject_->child("plinko")) {
                ++t.plinkoPanels;
                if (playPlinko_) {
                    playPlinko(*panel, static_cast<int>(stake), t);
                } else {
                    world.destroy(*panel);
                    world.step(0);
                }
            }
            t.returns.add(won / stake);
            t.hits.add(won > 0 ? 1 : 0);
            t.wheels.add(wheel ? 1 : 0);
            // The line as it pays, after the nudge (a nudged stop reads the same again).
            const Evaluation e = evaluate(data, controller_->reel1Id, controller_->reel2Id, controller_->reel3Id);
            t.rows[static_cast<std::size_t>(e.entry)] += 1;
            for (std::size_t r = 0; r < 3; ++r) {
                const auto at = static_cast<std::size_t>(halfStepsOf(e.stops[r]) - data.draw.first);
                if (at < t.stops[r].size()) t.stops[r][at] += 1;
            }
            // Nobody reads what the scripted ad network notes of the calls into it: drop it,
            // or it piles up with every interstitial the spins ask for.
            if (ScriptedAdNetwork* ads = session_.services().scriptedAds()) (void)ads->takeCalls();
            done.fetch_add(1, std::memory_order_relaxed);
        }
        return t;
    }

private:
    static SessionOptions sessionOptions(std::uint64_t seed) {
        SessionOptions so;
        so.inMemory = true;
        so.virtualClock = true;
        so.seed = seed;
        return so;
    }

    /// Plays the panel as a player would: the bet stepped up to the machine's own when the
    /// panel's ladder holds it, a drop point chosen at random (the game's source then draws
    /// the ball's height), the fall in fast-forward, the collection and its count-up.
    void playPlinko(GameObject& panel, int stake, Totals& t) {
        World& world = session_.world();
        auto* game = panel.component<Plinko>();
        const std::vector<GameObject*> points = plinkoDropPoints(panel);
        if (!game || points.empty()) {
            world.destroy(panel);
            world.step(0);
            return;
        }
        if (std::find(Plinko::kBetVal.begin(), Plinko::kBetVal.end(), stake) != Plinko::kBetVal.end())
            if (GameObject* up = panel.findDescendant("betOne"))
                for (std::size_t i = 0; i < Plinko::kBetVal.size() && game->betAmount != stake; ++i) tap(world, *up);
        const double bet = game->betAmount;
        const double before = readBalance(world.store(), world.log());
        std::uniform_int_distribution<std::size_t> pick(0, points.size() - 1);
        tap(world, *points[pick(dropPoints_)]);
        const double from = world.time();
        while (!game->pocketReached() && world.time() - from < kLongestFall) world.fastForward(kFallSlice);
        GameObject* collect = pressable(panel.findDescendant("collectWinning"));
        if (!game->pocketReached() || !collect || !collect->activeInHierarchy()) {
            ++t.plinkoLost;  // closing the panel gives a falling ball's bet back
            world.destroy(panel);
            world.step(0);
            return;
        }
        tap(world, *collect);  // the panel goes; the registry counts the win up
        world.fastForward(kSettleSeconds);
        const double paid = readBalance(world.store(), world.log()) - before + bet;
        t.plinko.add(paid / bet);
        t.plinkoStaked += bet;
        t.plinkoPaid += paid;
    }

    [[nodiscard]] bool levelUpSince(int level) { return session_.world().store().getInt(keys::kLevelNumber) != level; }

    Session session_;
    std::string machine_;
    std::optional<SceneObjects> wheelButton_, wheelPopButton_, wheelGame_, wheelPop_;
    bool playPlinko_ = false;
    /// The player's choice of plinko drop point (not a game draw: the game's source stays the game's).
    std::mt19937_64 dropPoints_;
    GameObject* controllerObject_ = nullptr;
    MachineController* controller_ = nullptr;
    GameObject* spinButton_ = nullptr;
};

std::optional<Options> parseOptions(const std::vector<std::string>& words, std::ostream& err) {
    Options o;
    std::optional<std::string> spins, seed, bet, threads, plinko, format;
    std::vector<std::string> machines;
    CommandOptions options;
    options.value("--spins", spins);
    options.value("--seed", seed);
    options.value("--bet", bet);
    options.value("--threads", threads);
    options.value("--plinko", plinko);
    options.value("--format", format);
    options.words(machines);
    if (const auto fault = options.parse(words)) {
        // A choice without its value says what it chooses from, as a wrong value does.
        if (fault->kind == CommandOptions::Fault::Kind::MissingValue && fault->option == "--plinko") plinko = "";
        else if (fault->kind == CommandOptions::Fault::Kind::MissingValue && fault->option == "--format") format = "";
        else {
            err << "math simulate: " << fault->text() << "\n";
            return std::nullopt;
        }
    }
    for (const auto& [text, name] : {std::pair{&spins, "--spins"}, std::pair{&seed, "--seed"}, std::pair{&bet, "--bet"},
                                     std::pair{&threads, "--threads"}}) {
        if (!*text) continue;
        const bool zeroAllowed = std::string_view(name) == "--seed";
        const auto v = countOption("math simulate", name, **text, zeroAllowed, err);
        if (!v) return std::nullopt;
        if (text == &spins) o.spins = *v;
        else if (text == &seed) o.seed = *v;
        else if (text == &bet) o.bet = *v;
        else o.threads = *v;
    }
    if (plinko) {
        if (*plinko != "play" && *plinko != "close") {
            err << "math simulate: --plinko takes play or close\n";
            return std::nullopt;
        }
        o.playPlinko = *plinko == "play";
    }
    if (format) {
        if (*format != "text" && *format != "json") {
            err << "math simulate: --format takes text or json\n";
            return std::nullopt;
        }
        o.format = *format;
    }
    if (machines.size() > 1) {
        err << "math simulate: one machine at a time\n";
        return std::nullopt;
    }
    const bool haveMachine = !machines.empty(), haveSpins = spins.has_value();
    if (haveMachine) o.machine = machines.front();
    if (!haveMachine || !haveSpins) {
        err << "usage: brightvault math simulate MACHINE --spins N [--threads T] [--seed S] [--bet B] [--plinko play|close] "
               "[--format text|json]\n";
        return std::nullopt;
    }
    if (o.threads > 256) {
        err << "math simulate: --threads takes at most 256\n";
        return std::nullopt;
    }
    // More worlds than spins would leave some idle.
    o.threads = std::min(o.threads, o.spins);
    return o;
}

std::string fitLine(const char* label, const ChiSquare& c) {
    std::ostringstream o;
    o << std::fixed << std::setprecision(2) << label << "chi-square " << c.statistic << ", " << c.degreesOfFreedom
      << " degrees of freedom, p = " << std::setprecision(4) << c.pValue << "\n";
    return o.str();
}

int runSimulation(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    const auto options = parseOptions(words, err);
    if (!options) return kBadInput;
    const Options& o = *options;

    // Every world is made (and the input checked) before any spin runs.
    std::vector<std::unique_ptr<SimulatedWorld>> worlds;
    try {
        for (std::uint64_t k = 0; k < o.threads; ++k) worlds.push_back(std::make_unique<SimulatedWorld>(o, partSeed(o.seed, k)));
    } catch (const SimulatedWorld::BadInput& e) {
        err << "math simulate: " << e.what() << "\n";
        return kBadInput;
    }
    const MachineController& first = worlds.front()->controller();
    const MachineData& data = first.data();
    const double bet = first.betAmount;

    std::vector<Totals> parts(o.threads);
    const auto started = std::chrono::steady_clock::now();
    runInParts(
        o.threads,
        [&](std::uint64_t k, std::atomic<std::uint64_t>& done) {
            const std::uint64_t share = o.spins / o.threads + (k < o.spins % o.threads ? 1 : 0);
            parts[k] = worlds[k]->play(share, done);
        },
        o.spins >= kProgressFrom && errorStreamIsTerminal()
            ? std::optional<ProgressLine>{{err, "math simulate", "spins", o.spins}}
            : std::nullopt);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    Totals all = parts.front();
    for (std::size_t k = 1; k < parts.size(); ++k) all.merge(parts[k]);

    const ParSheet sheet = computeParSheet(data, static_cast<std::int64_t>(bet), SpinWheel::kWinArray);
    std::vector<double> rowLaw;
    for (const auto& r : sheet.rows) rowLaw.push_back(r.probability);
    const ChiSquare rowFit = chiSquareTest(all.rows, rowLaw);
    std::array<ChiSquare, 3> reelFits;
    for (std::size_t r = 0; r < 3; ++r) reelFits[r] = chiSquareTest(all.stops[r], sheet.reelStops[r]);
    const bool hasWheel = std::any_of(data.rows.begin(), data.rows.end(), [](const PaytableRow& r) { return r.wheel; });
    const double perSpin = seconds / static_cast<double>(o.spins) * static_cast<double>(o.threads);

    if (o.format == "json") {
        const auto estimate = [](const Moments& m) { return nlohmann::ordered_json{{"value", m.mean()}, {"margin", m.margin()}}; };
        const auto fit = [](const ChiSquare& c) {
            return nlohmann::ordered_json{
                {"statistic", c.statistic}, {"degreesOfFreedom", c.degreesOfFreedom}, {"pValue", c.pValue}};
        };
        nlohmann::ordered_json j;
        j["machine"] = o.machine;
        j["bet"] = bet;
        j["spins"] = o.spins;
        j["seed"] = o.seed;
        j["threads"] = o.threads;
        j["rtp"] = estimate(all.returns);
        j["hitFrequency"] = estimate(all.hits);
        j["standardDeviation"] = all.returns.deviation();
        if (hasWheel) j["wheel"] = estimate(all.wheels);
        nlohmann::ordered_json plinko{{"panels", all.plinkoPanels}, {"played", o.playPlinko}};
        if (o.playPlinko) {
            if (all.plinko.n > 0) plinko["returnPerBet"] = estimate(all.plinko);
            plinko["lost"] = all.plinkoLost;
            const double staked = all.returns.n * bet + all.plinkoStaked;
            plinko["rtpWithPlinko"] = staked > 0 ? (all.returns.sum * bet + all.plinkoPaid) / staked : 0;
        }
        j["plinko"] = plinko;
        j["rowFit"] = fit(rowFit);
        j["reelFits"] = nlohmann::ordered_json::array();
        for (const ChiSquare& c : reelFits) j["reelFits"].push_back(fit(c));
        j["seconds"] = seconds;
        j["spinsPerSecondPerThread"] = perSpin > 0 ? 1 / perSpin : 0;
        out << j.dump(2) << "\n";
        return 0;
    }

    out << std::fixed << std::setprecision(4);
    out << "Simulation: " << o.machine << ", bet " << bet << ", " << o.spins << " spins, seed " << o.seed << ", "
        << o.threads << (o.threads == 1 ? " thread" : " threads") << " (base game through the real controllers)\n";
    out << "RTP            " << all.returns.mean() * 100 << " % +/- " << all.returns.margin() * 100 << " % (95 %)\n";
    out << "Hit frequency  " << all.hits.mean() * 100 << " % +/- " << all.hits.margin() * 100 << " %\n";
    out << "Volatility     " << all.returns.deviation() << " bets (standard deviation of one spin)\n";
    if (hasWheel)
        out << "Wheel          " << all.wheels.mean() * 100 << " % +/- " << all.wheels.margin() * 100 << " % of spins\n";
    if (!o.playPlinko) {
        out << "Plinko panels  " << all.plinkoPanels << " opened, closed unplayed\n";
    } else {
        out << "Plinko panels  " << all.plinkoPanels << " opened and played";
        if (all.plinko.n > 0)
            out << ": return per plinko bet " << all.plinko.mean() * 100 << " % +/- " << all.plinko.margin() * 100
                << " % (a random drop point each)";
        if (all.plinkoLost > 0) out << "; " << all.plinkoLost << " balls reached no pocket";
        out << "\n";
        const double staked = all.returns.n * bet + all.plinkoStaked;
        out << "With plinko    " << (staked > 0 ? (all.returns.sum * bet + all.plinkoPaid) / staked * 100 : 0)
            << " % RTP (base game and plinko balls, per credit staked)\n";
    }
    out << fitLine("Row fit        ", rowFit);
    for (std::size_t r = 0; r < 3; ++r) {
        const std::string label = "Reel " + std::to_string(r + 1) + " fit     ";
        out << fitLine(label.c_str(), reelFits[r]);
    }
    out << std::setprecision(2) << "Time           " << seconds << " s (" << perSpin * 1e6 << " us a spin, "
        << std::setprecision(0) << (perSpin > 0 ? 1 / perSpin : 0) << " spins/s per thread)\n";
    return 0;
}

}  // namespace

int runSimulateCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    // A scene or machine file that cannot be used is reported as eval and par report it,
    // never left to end the process.
    try {
        return runSimulation(words, out, err);
    } catch (const std::exception& e) {
        err << "math simulate: " << e.what() << "\n";
        return kBadData;
    }
}

}  // namespace bv
