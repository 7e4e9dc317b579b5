/*
 * Loads the lobby's machine table from JSON and answers lookups on it. Reading is strict and stops
 * at the first fault with an exception; the holder that the world keeps catches it, logs it and
 * stays with an empty table, so callers of the world's table need no error handling. Lookups scan
 * the rows in file order.
 */
#include "progression/machine_unlocks.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "runtime/asset_folder.h"
#include "runtime/world.h"

namespace bv {

namespace {

/// What the world keeps: the table read once.
struct KeptUnlocks {
    explicit KeptUnlocks(World& world) {
        const auto file = assetFolder() / "progression" / "unlocks.json";
        try {
            // Assigned only once read returns, so a fault in the third row leaves no rows at all,
            // not the first two.
            table = MachineUnlocks::read(file);
        } catch (const std::exception& e) {
            world.log().error(e.what());
        }
    }
    MachineUnlocks table;
};

// Never returns, so the code after each check may rely on what was checked.
[[noreturn]] void refuse(const std::filesystem::path& file, const std::string& why) {
    throw std::runtime_error("machine unlocks " + file.string() + ": " + why);
}

}  // namespace

MachineUnlocks MachineUnlocks::read(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) refuse(file, "cannot be read");
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        refuse(file, e.what());
    }
    if (!doc.is_object()) refuse(file, "not an object");
    // A misspelt key is named here, before the checks below would report it as missing.
    for (const auto& [key, value] : doc.items())
        if (key != "levelsUpIn" && key != "machines") refuse(file, "unknown key \"" + key + "\"");
    MachineUnlocks t;
    if (!doc.contains("levelsUpIn") || !doc["levelsUpIn"].is_string()) refuse(file, "\"levelsUpIn\" must be a scene name");
    t.levelsUpIn_ = doc["levelsUpIn"].get<std::string>();
    if (!doc.contains("machines") || !doc["machines"].is_array()) refuse(file, "\"machines\" must be a list");
    for (const auto& row : doc["machines"]) {
        // Rows are counted from 1 by those already accepted: after two good rows a fault names
        // "machine 3".
        const std::string where = "machine " + std::to_string(t.machines_.size() + 1);
        if (!row.is_object()) refuse(file, where + " is not an object");
        for (const auto& [key, value] : row.items())
            if (key != "scene" && key != "name" && key != "level") refuse(file, where + ": unknown key \"" + key + "\"");
        if (!row.contains("scene") || !row["scene"].is_string() || !row.contains("name") || !row["name"].is_string())
            refuse(file, where + " needs a \"scene\" and a \"name\"");
        // The type is tested before the value is read, and the range is tested as long long, so
        // 3,000,000,000 is refused here and not narrowed to int below.
        if (!row.contains("level") || !row["level"].is_number_integer() || row["level"].get<long long>() < 1 ||
            row["level"].get<long long>() > 1'000'000)
            refuse(file, where + ": \"level\" must be a whole number from 1");
        t.machines_.push_back({row["scene"].get<std::string>(), row["name"].get<std::string>(), row["level"].get<int>()});
    }
    return t;
}

const MachineUnlocks& MachineUnlocks::of(World& world) { return world.kept<KeptUnlocks>().table; }

std::string MachineUnlocks::nameOf(std::string_view scene) const {
    // If a scene is listed twice, the first row's name wins.
    for (const auto& m : machines_)
        if (m.scene == scene) return m.name;
    return {};
}

// Matches the level exactly, so machines opened earlier are not listed. The pointers lead into
// machines_ and hold only while the table lives unchanged.
std::vector<const MachineUnlock*> MachineUnlocks::openedAt(int level) const {
    std::vector<const MachineUnlock*> out;
    for (const auto& m : machines_)
        if (m.level == level) out.push_back(&m);
    return out;
}

}  // namespace bv
