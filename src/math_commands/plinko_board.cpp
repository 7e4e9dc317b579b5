/*
 * Surveys the plinko board in a session of its own and sums up where the balls land. It loads the
 * host scene, finds the panel's template through the registry object, and has surveyPlinkoBoard
 * make the drops. One pass over the drops then builds the totals that both the JSON and the text
 * output print. A lost ball counts as a drop that returns nothing, and it makes the exit status 1.
 */
#include "math_commands/plinko_board.h"

#include <iomanip>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>

#include "math_commands/machine_arg.h"
#include "session/session.h"
#include "bonus/plinko_survey.h"
#include "registry/ui_manager.h"
#include "player/balance.h"
#include "runtime/world.h"

namespace bv {

namespace {
constexpr int kBadInput = kMathBadInput;
// The flagship's scene holds the registry and the sound player the panel's buttons call.
constexpr const char* kHostScene = "machine2";
}  // namespace

int printPlinkoBoard(bool json, std::ostream& out, std::ostream& err) {
    // The session is kept in memory and runs on a virtual clock. The balance is written before the
    // scene loads, so the scene starts with it.
    SessionOptions so;
    so.inMemory = true;
    so.virtualClock = true;
    Session session(std::move(so));
    World& world = session.world();
    writeBalance(world.store(), 1e15);
    world.loadSceneNow(kHostScene);
    world.step(0);
    GameObject* registry = world.find("uiManager");
    auto* ui = registry ? registry->component<UiManager>() : nullptr;
    GameObject* host = world.find(kHostScene);
    // The order matters: `ui` must be known to be non-null before its `multiGame` is read.
    if (!ui || !host || !world.hasTemplate(ui->multiGame)) {
        err << "math plinko: the scene \"" << kHostScene << "\" names no plinko panel\n";
        return kBadInput;
    }
    const auto drops = surveyPlinkoBoard(world, *host, ui->multiGame);

    // Pocket frequencies and returns: every drop point equally likely, each offset 1 in 10.
    std::map<double, int> pockets;
    // The map sorts its keys by name, so `order` separately keeps the drop points as they first
    // appear in the survey.
    std::map<std::string, std::pair<double, int>> byPoint;  // sum of multipliers, drops
    std::vector<std::string> order;
    int lost = 0;
    double sum = 0;
    for (const auto& d : drops) {
        if (!byPoint.count(d.dropPoint)) order.push_back(d.dropPoint);
        // Creates the entry as 0 and 0 on first use; the references change it in place.
        auto& [s, n] = byPoint[d.dropPoint];
        // Counted before the check for a lost ball, so losses lower the average: 2, 0.5 and a lost
        // ball give 2.5 / 3, about 0.83.
        ++n;
        if (!d.multiplier) {
            ++lost;
            continue;
        }
        // Keyed by multiplier, so pockets that pay the same are counted together.
        ++pockets[*d.multiplier];
        s += *d.multiplier;
        sum += *d.multiplier;
    }
    const double total = static_cast<double>(drops.size());
    // An empty survey gives a return of 0 instead of a division by zero.
    const double rtp = total > 0 ? sum / total : 0;

    if (json) {
        nlohmann::ordered_json j;
        j["drops"] = nlohmann::ordered_json::array();
        // A lost ball has null as its multiplier, which keeps it apart from a pocket paying 0.
        for (const auto& d : drops)
            j["drops"].push_back({{"dropPoint", d.dropPoint}, {"offset", d.offset},
                                  {"multiplier", d.multiplier ? nlohmann::ordered_json(*d.multiplier) : nlohmann::ordered_json()},
                                  {"seconds", d.seconds}, {"x", d.x}, {"y", d.y}});
        j["pockets"] = nlohmann::ordered_json::array();
        // `total` includes the lost balls, so with 3 of 100 lost the probabilities add up to 0.97.
        // It is a double, which keeps `n / total` from being cut to a whole number.
        for (auto [m, n] : pockets) j["pockets"].push_back({{"multiplier", m}, {"drops", n}, {"probability", n / total}});
        j["returnPerBet"] = rtp;
        j["byDropPoint"] = nlohmann::ordered_json::object();
        for (const auto& p : order) j["byDropPoint"][p] = byPoint[p].first / byPoint[p].second;
        j["lost"] = lost;
        out << j.dump(2) << "\n";
        return lost == 0 ? 0 : 1;
    }
    out << std::fixed << std::setprecision(2);
    out << "Plinko board: " << order.size() << " drop points x 10 drawn offsets = " << drops.size() << " drops\n\n";
    out << "Drop point   offsets 0..9 -> pocket multiplier                     return per bet\n";
    for (const auto& p : order) {
        // Left alignment stays on the stream until changed, hence the switch back to right for the
        // numbers; setw holds for one item.
        out << std::left << std::setw(12) << p << std::right;
        // The multiplier is cut to four characters, not rounded: 0.2 shows as "0.20" and 10 as
        // "10.0".
        for (const auto& d : drops)
            if (d.dropPoint == p) out << std::setw(6) << (d.multiplier ? std::to_string(*d.multiplier).substr(0, 4) : "lost");
        out << "   " << byPoint[p].first / byPoint[p].second << "\n";
    }
    out << "\nPocket     drops   probability\n";
    for (auto [m, n] : pockets)
        out << std::setw(6) << m << "x  " << std::setw(6) << n << "   " << std::setw(8) << 100.0 * n / total << " %\n";
    out << "\nExpected return per bet (drop points equally likely): " << rtp << " (" << rtp * 100 << " %)\n";
    for (const auto& d : drops)
        if (!d.multiplier)
            out << d.dropPoint << " offset " << d.offset << ": no pocket; the ball rests at " << d.x << ", " << d.y << "\n";
    return lost == 0 ? 0 : 1;
}

}  // namespace bv
