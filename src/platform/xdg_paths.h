#pragma once
#include <filesystem>

namespace bv {

// Where the desktop build keeps the player's files, by the XDG base-directory rules. A
// relative XDG variable is invalid by those rules and is ignored. Another platform (a
// phone) supplies its own places; nothing below the app layer reads the environment for them.

/// The settings store: $XDG_DATA_HOME/brightvault/store.sqlite3, or
/// ~/.local/share/brightvault/store.sqlite3. Throws std::runtime_error when neither
/// variable is set.
[[nodiscard]] std::filesystem::path defaultStorePath();

/// The player's configuration file: $XDG_CONFIG_HOME/brightvault/config.json, or
/// ~/.config/brightvault/config.json; empty when neither variable is set.
[[nodiscard]] std::filesystem::path userConfigPath();

/// Where the game window's place is kept: window.txt beside the configuration file; empty
/// when neither variable is set.
[[nodiscard]] std::filesystem::path windowPlacePath();

}  // namespace bv
