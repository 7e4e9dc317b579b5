/*
 * Assembles one running game and ends it. The constructor picks a settings store, then builds the
 * clock, the audio device, the world over those three and the outside services over the world, and
 * last registers the components and scene files. Ending comes down to unloading the scene, through
 * close() or, when that was not called, through the destructor.
 */
#include "session/session.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "session/game_components.h"
#include "platform/xdg_paths.h"
#include "runtime/asset_folder.h"
#include "runtime/memory_settings_store.h"
#include "runtime/sqlite_settings_store.h"
#include "runtime/system_wall_clock.h"
#include "runtime/virtual_wall_clock.h"
#include "services/config.h"

#include <date/tz.h>

namespace bv {

namespace {
/// The driver's virtual clock uses the same zone the system clock would.
std::unique_ptr<WallClock> makeClock(bool isVirtual) {
    if (!isVirtual) return std::make_unique<SystemWallClock>();
    SystemWallClock system;
    return std::make_unique<VirtualWallClock>(system.zone().name());
}
}  // namespace

std::filesystem::path assetDirectory() { return assetFolder(); }

// The default store is listed even when an option names another; if both are the same file, it
// appears twice.
std::vector<std::filesystem::path> storesToSpare(const std::optional<std::string>& storeOption) {
    std::vector<std::filesystem::path> stores;
    if (storeOption) stores.emplace_back(*storeOption);
    try {
        stores.push_back(defaultStorePath());
    } catch (const std::runtime_error&) {
        // Neither XDG_DATA_HOME nor HOME: there is no default store to spare.
    }
    return stores;
}

Session::Session(SessionOptions options) {
    // inMemory wins over a given storePath, and only the default path is opened with the
    // CreateOwnerOnly folder option.
    if (options.inMemory)
        store_ = std::make_unique<MemorySettingsStore>();
    else if (options.storePath)
        store_ = std::make_unique<SqliteSettingsStore>(*options.storePath);
    else
        store_ = std::make_unique<SqliteSettingsStore>(defaultStorePath(), SqliteSettingsStore::Folders::CreateOwnerOnly);
    usePlayerConfigFile(userConfigPath());
    clock_ = makeClock(options.virtualClock);
    audio_ = options.audio ? std::move(options.audio) : std::make_unique<RecordingAudioDevice>();
    // The world is built on these three objects, so they come first here and are declared before
    // it, which destroys them after it.
    world_ = std::make_unique<World>(*store_, *clock_, *audio_);
    world_->log().capture(options.keepRecords);
    world_->recordStartedSounds(options.keepRecords);
    if (options.seed) world_->random().seed(*options.seed);
    services_ = std::make_unique<SessionServices>(*world_, *clock_, options.services, databaseFileOf(*store_));
    registerGameComponents(components_);
    registerSceneFiles(*world_, components_, assetDirectory());
}

Session::~Session() {
    if (closed_ || std::uncaught_exceptions() > 0) return;
    try {
        world_->unloadScene();
    } catch (const std::exception& e) {
        // A destructor cannot pass it on; what was owed stays owed in the store.
        std::fprintf(stderr, "brightvault: the game could not book what it owed on closing: %s\n", e.what());
    }
}

void Session::close() {
    if (closed_) return;
    // Set before the unload, so that if unloading throws, the destructor does not try it a second
    // time.
    closed_ = true;
    world_->unloadScene();
}

}  // namespace bv
