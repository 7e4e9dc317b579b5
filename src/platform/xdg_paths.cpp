/*
 * Builds the paths of the player's files from environment variables, preferring the XDG folder and
 * falling back to HOME; it creates nothing on disk.
 */
#include "platform/xdg_paths.h"

#include <cstdlib>
#include <stdexcept>

namespace bv {

namespace {

/// An absolute XDG folder, or an empty path when the variable is unset, empty or relative.
std::filesystem::path xdgFolder(const char* name) {
    const char* value = std::getenv(name);
    // The first-character test also turns away an empty value, whose first character is the
    // terminator.
    if (value == nullptr || value[0] != '/') return {};
    return value;
}

std::filesystem::path home() {
    const char* value = std::getenv("HOME");
    return value != nullptr && value[0] != '\0' ? std::filesystem::path(value) : std::filesystem::path();
}

}  // namespace

std::filesystem::path defaultStorePath() {
    if (auto data = xdgFolder("XDG_DATA_HOME"); !data.empty()) return data / "brightvault" / "store.sqlite3";
    const auto h = home();
    // The store cannot do without a path, so this throws where userConfigPath returns an empty
    // one.
    if (h.empty()) throw std::runtime_error("Cannot find the settings store: neither XDG_DATA_HOME nor HOME is set");
    return h / ".local" / "share" / "brightvault" / "store.sqlite3";
}

std::filesystem::path userConfigPath() {
    if (auto config = xdgFolder("XDG_CONFIG_HOME"); !config.empty()) return config / "brightvault" / "config.json";
    if (const auto h = home(); !h.empty()) return h / ".config" / "brightvault" / "config.json";
    return {};
}

std::filesystem::path windowPlacePath() {
    const auto config = userConfigPath();
    // An empty path is passed on as it is; appending to its parent would give a bare "window.txt"
    // in the working directory.
    return config.empty() ? config : config.parent_path() / "window.txt";
}

}  // namespace bv
