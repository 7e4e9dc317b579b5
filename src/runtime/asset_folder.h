#pragma once
#include <filesystem>
#include <string_view>

namespace bv {

/// The asset folder (scenes, parts, templates, machines, art): $BRIGHTVAULT_ASSETS when set;
/// else, for an installed executable (<prefix>/bin with <prefix>/share/brightvault beside it),
/// <prefix>/share/brightvault/assets; else the one the build was made with.
std::filesystem::path assetFolder();

/// The installed asset folder for an executable at `executable`; empty when it does not sit
/// in an installed layout.
std::filesystem::path installedAssetFolder(const std::filesystem::path& executable);

/// Whether `sprite` can name artwork below an art folder: letters, digits, '_', '-', '.' and
/// '/' between folders, no step upwards. "symbol_W" and "machine4/symbol_W" can.
bool isArtworkName(std::string_view sprite);

/// The file a sprite name stands for: "machine4/symbol_W" is <artDir>/machine4/symbol_W.svg.
/// Empty for a name that isArtworkName refuses. Every reader of artwork finds it here.
std::filesystem::path artworkFile(const std::filesystem::path& artDir, std::string_view sprite);

/// artworkFile below the asset folder's "art".
std::filesystem::path artworkFile(std::string_view sprite);

}  // namespace bv
