#include "app/simulate_command.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <iomanip>
#include <optional>
#include <ostream>

#include "app/button_presses.h"
#include "app/session.h"
#include "machines/machine_controller.h"
#include "player/balance.h"
#include "player/player_keys.h"

namespace bv {

namespace {

constexpr int kBadInput = 2;
/// A scene or machine file the run cannot use.
constexpr int kBadData = 1;
// A balance no run can spend, so that every spin takes the chosen bet (no refill, no fallback).
constexpr double kStartBalance = 1e15;
// Settling time after the buttons return, for count-ups that book a prize or a reward.
constexpr double kSettleSeconds = 1.5;

std::optional<std::uint64_t> parseCount(const std::string& text) {
    std::uint64_t v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return v;
}

/// Running sums for a mean and its spread.
struct Moments {
    double n = 0, sum = 0, squares = 0;
    void add(double x) {
        n += 1;
        sum += x;
        squares += x * x;
    }
    [[nodiscard]] double mean() const { return n > 0 ? sum / n : 0; }
    [[nodiscard]] double deviation() const { return n > 1 ? std::sqrt(std::max(0.0, squares / n - mean() * mean())) : 0; }
    /// Half the width of the 95 % confidence interval of the mean.
    [[nodiscard]] double margin() const { return n > 1 ? 1.96 * deviation() / std::sqrt(n) : 0; }
};

}  // namespace

namespace {

int runSimulation(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    std::optional<std::string> machine;
    std::optional<std::uint64_t> spins, seed;
    std::optional<std::uint64_t> bet;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w == "--spins" || w == "--seed" || w == "--bet") {
            if (i + 1 == words.size()) {
                err << "math simulate: " << w << " needs a value\n";
                return kBadInput;
            }
            const auto v = parseCount(words[++i]);
            if (!v || (w != "--seed" && *v == 0)) {
                err << "math simulate: " << w << " takes a whole number" << (w == "--seed" ? "" : " of 1 or more")
                    << ", not \"" << words[i] << "\"\n";
                return kBadInput;
            }
            (w == "--spins" ? spins : w == "--seed" ? seed : bet) = *v;
        } else if (w.rfind("--", 0) == 0) {
            err << "math simulate: unknown option " << w << "\n";
            return kBadInput;
        } else if (!machine) {
            machine = w;
        } else {
            err << "math simulate: one machine at a time\n";
            return kBadInput;
        }
    }
    if (!machine || !spins) {
        err << "usage: brightvault math simulate MACHINE --spins N [--seed S] [--bet B]\n";
        return kBadInput;
    }

    SessionOptions so;
    so.inMemory = true;
    so.virtualClock = true;
    so.seed = seed.value_or(1);
    Session session(std::move(so));
    World& world = session.world();
    world.log().capture(false);
    if (!world.hasScene(*machine)) {
        err << "math simulate: no machine scene named \"" << *machine << "\"\n";
        return kBadInput;
    }
    writeBalance(world.store(), kStartBalance);
    world.loadSceneNow(*machine);
    world.step(0);
    GameObject* controllerObject = world.find(*machine);
    auto* controller = controllerObject ? controllerObject->component<MachineController>() : nullptr;
    GameObject* spinButton = world.find("spinBtn");
    if (!controller || !spinButton) {
        err << "math simulate: the scene \"" << *machine << "\" holds no machine to spin\n";
        return kBadInput;
    }
    if (bet) {
        int index = -1;
        for (std::size_t i = 0; i < controller->betVal.size(); ++i)
            if (static_cast<std::uint64_t>(controller->betVal[i]) == *bet) index = static_cast<int>(i);
        if (index < 0) {
            err << "math simulate: the bet must be one of the machine's bets\n";
            return kBadInput;
        }
        controller->betId = index;
        controller->betAmount = controller->betVal[static_cast<std::size_t>(index)];
    }
    const double stake = controller->betAmount;

    Moments returns, hits, wheels;
    std::uint64_t plinkoPanels = 0;
    const auto started = std::chrono::steady_clock::now();
    for (std::uint64_t spin = 0; spin < *spins; ++spin) {
        const double before = readBalance(world.store(), world.log());
        const int levelBefore = world.store().getInt(keys::kLevelNumber);
        bool wheel = false;
        pressButton(world, *spinButton);
        // Run until the buttons are back and nothing waits for a press.
        for (int guard = 0; guard < 10000; ++guard) {
            world.fastForward(0.25);
            if (GameObject* b = interactableButton(world, "spinWheelBtn")) {
                wheel = true;
                pressButton(world, *b);
            } else if (GameObject* pop = interactableButton(world, "removeSpinPop")) {
                pressButton(world, *pop);
            } else if (GameObject* thanks = interactableButton(world, "thanksBtn")) {
                pressButton(world, *thanks);
            } else if (spinButton->activeInHierarchy() && spinButton->button()->interactable &&
                       !world.find("spinWheelGame") && !world.find("spinWheelPop")) {
                break;
            }
        }
        world.fastForward(kSettleSeconds);
        // The plinko panel is a bonus game of its own, outside the base game: close it unplayed.
        // It opens as a child of the machine; the multiplier box part of the scene, whose root
        // bears the same name, stays.
        if (GameObject* panel = controllerObject->child("multiGame")) {
            world.destroy(*panel);
            world.step(0);
            ++plinkoPanels;
        }
        // Level rewards are not the machine's return: take them out.
        double levelRewards = 0;
        for (int level = levelBefore + 1; level <= world.store().getInt(keys::kLevelNumber); ++level) levelRewards += level * 100.0;
        const double won = readBalance(world.store(), world.log()) - before + stake - levelRewards;
        returns.add(won / stake);
        hits.add(won > 0 ? 1 : 0);
        wheels.add(wheel ? 1 : 0);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    out << std::fixed << std::setprecision(4);
    out << "Simulation: " << *machine << ", bet " << controller->betAmount << ", " << *spins << " spins, seed " << seed.value_or(1)
        << " (base game through the real controllers)\n";
    out << "RTP            " << returns.mean() * 100 << " % +/- " << returns.margin() * 100 << " % (95 %)\n";
    out << "Hit frequency  " << hits.mean() * 100 << " % +/- " << hits.margin() * 100 << " %\n";
    out << "Volatility     " << returns.deviation() << " bets (standard deviation of one spin)\n";
    const auto& rows = controller->data().rows;
    if (std::any_of(rows.begin(), rows.end(), [](const PaytableRow& r) { return r.wheel; }))
        out << "Wheel          " << wheels.mean() * 100 << " % +/- " << wheels.margin() * 100 << " % of spins\n";
    out << "Plinko panels  " << plinkoPanels << " opened, closed unplayed\n";
    out << std::setprecision(2) << "Time           " << seconds << " s (" << seconds * 1e6 / static_cast<double>(*spins)
        << " us a spin)\n";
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
