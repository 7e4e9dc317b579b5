/*
 * Decides where assets are read from and maps sprite names to files below that folder. Both forms
 * of artworkFile pass through isArtworkName, so a refused name yields an empty path.
 */
#include "runtime/asset_folder.h"

#include <cstdlib>
#include <string>

namespace bv {

std::filesystem::path installedAssetFolder(const std::filesystem::path& executable) {
    // <prefix>/bin/brightvault reads <prefix>/share/brightvault/assets.
    const std::filesystem::path share = executable.parent_path().parent_path() / "share" / "brightvault";
    // With an error code the directory test reports failure as false instead of throwing. It looks
    // at share and not at assets, so an install lacking its assets still returns that path.
    std::error_code ec;
    if (executable.empty() || !std::filesystem::is_directory(share, ec)) return {};
    return share / "assets";
}

std::filesystem::path assetFolder() {
    if (const char* dir = std::getenv("BRIGHTVAULT_ASSETS"); dir != nullptr && *dir != '\0') return dir;
    // An installed executable reads its installed copy (and fails without it) rather than a
    // source tree that may have moved on or gone.
    static const std::filesystem::path installed = [] {
        // If the link cannot be read the path is empty, and so is the result, which leads on to
        // the build's folder. This lookup happens once per process, while the environment variable
        // is read on each call.
        std::error_code ec;
        return installedAssetFolder(std::filesystem::read_symlink("/proc/self/exe", ec));
    }();
    if (!installed.empty()) return installed;
#ifdef BV_ASSET_DIR
    return BV_ASSET_DIR;
#else
    return "assets";
#endif
}

bool isArtworkName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.size() > 200) return false;
    for (char ch : name) {
        const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                        ch == '-' || ch == '.' || ch == '/';
        if (!ok) return false;
    }
    // Two dots in a row are refused anywhere, even inside a name such as "a..b".
    return name.find("..") == std::string_view::npos;
}

std::filesystem::path artworkFile(const std::filesystem::path& artDir, std::string_view sprite) {
    if (!isArtworkName(sprite)) return {};
    // The suffix is appended as text, so a dot in the name survives: "reel.v2" becomes
    // "reel.v2.svg".
    return artDir / (std::string(sprite) + ".svg");
}

std::filesystem::path artworkFile(std::string_view sprite) { return artworkFile(assetFolder() / "art", sprite); }

}  // namespace bv
