#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bv {

class World;

/// One machine of the lobby: its scene, the name its button shows, the level that opens it.
struct MachineUnlock {
    std::string scene;
    std::string name;
    int level = 1;
};

/// The machines' names and opening levels (assets/progression/unlocks.json), for the texts
/// that tell a player where levels are gained and what a new level opened. The lobby scene
/// makes its buttons and their locks from the same file (a "forEach" over "machines").
///
///     {"levelsUpIn": "machine2",
///      "machines": [{"scene": "machine1", "name": "FRUITY", "level": 1}, ...]}
class MachineUnlocks {
public:
    MachineUnlocks() = default;
    /// Reads a table; throws std::runtime_error naming the file and the fault.
    static MachineUnlocks read(const std::filesystem::path& file);
    /// The world's table, read from the asset folder once; empty (with the reason logged)
    /// when the file is missing or malformed, so the texts that use it are left out.
    static const MachineUnlocks& of(World& world);

    /// The scene whose play gains levels.
    [[nodiscard]] const std::string& levelsUpIn() const { return levelsUpIn_; }
    /// The lobby name of a machine scene; empty when the table lacks it.
    [[nodiscard]] std::string nameOf(std::string_view scene) const;
    /// The machines that `level` opens, in the table's order.
    [[nodiscard]] std::vector<const MachineUnlock*> openedAt(int level) const;
    [[nodiscard]] const std::vector<MachineUnlock>& machines() const { return machines_; }

private:
    std::string levelsUpIn_;
    std::vector<MachineUnlock> machines_;
};

}  // namespace bv
