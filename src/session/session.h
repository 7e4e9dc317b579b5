#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "session/services_setup.h"
#include "runtime/audio.h"
#include "runtime/scene_loader.h"
#include "runtime/settings_store.h"
#include "runtime/wall_clock.h"
#include "runtime/world.h"

namespace bv {

struct SessionOptions {
    /// The store file; none: the default file under the XDG data folder, or memory when `inMemory`.
    std::optional<std::filesystem::path> storePath;
    bool inMemory = false;
    /// A virtual wall clock (driver runs) instead of the system's.
    bool virtualClock = false;
    std::optional<std::uint64_t> seed;
    /// The audio device; none: a recording device that plays nothing.
    std::unique_ptr<AudioDevice> audio;
    /// The outside services: scriptable fakes unless the player is playing (Local).
    ServiceMode services = ServiceMode::Scripted;
    /// Keep the log lines and the started sounds for a reader (the driver's dump). Without
    /// one they would pile up for as long as the game runs.
    bool keepRecords = false;
};

/// One running game: the store, clocks, audio, the world and every scene and template of
/// the asset folder.
class Session {
public:
    explicit Session(SessionOptions options);
    /// Unloads the scene unless close() did, so that nothing already shown is lost. Not while
    /// an exception leaves the session (a store that could not be written, in the middle of a
    /// frame): the world may be half way through a change, so nothing more is booked; what it
    /// owed is in the store, and the next start pays it.
    ~Session();

    /// Ends the game as the player leaving it does: the scene unloads and books what it owes.
    /// Throws what the store throws (SettingsStore::Failure: the disk is full), so that the
    /// caller can say so and end with a failure. Once; the session is not played after it.
    void close();

    World& world() { return *world_; }
    WallClock& clock() { return *clock_; }
    SettingsStore& store() { return *store_; }
    SessionServices& services() { return *services_; }

private:
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<WallClock> clock_;
    std::unique_ptr<AudioDevice> audio_;
    ComponentFactories components_;
    std::unique_ptr<World> world_;
    std::unique_ptr<SessionServices> services_;  // after the world: goes before it
    bool closed_ = false;
};

/// The store files that a file written on a user's say-so (a recording, a dump, a
/// screenshot) must never replace: the one `--store` names, if it does, and the default one
/// under the XDG data folder (another copy of the game may be playing on it).
[[nodiscard]] std::vector<std::filesystem::path> storesToSpare(const std::optional<std::string>& storeOption);

/// The folder holding scenes, templates, machines and artwork: BRIGHTVAULT_ASSETS when set,
/// else the one the build was made from.
std::filesystem::path assetDirectory();

}  // namespace bv
