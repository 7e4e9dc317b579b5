#include "platform/xdg_paths.h"

namespace bv {

// In the page the store lives in the in-memory file system that the page fills from
// IndexedDB before the game starts and copies back after every change (web/store_sync.h).
std::filesystem::path defaultStorePath() { return "/store/store.sqlite3"; }

// The page has no configuration file of the player's nor a window of its own to remember.
std::filesystem::path userConfigPath() { return {}; }
std::filesystem::path windowPlacePath() { return {}; }

}  // namespace bv
