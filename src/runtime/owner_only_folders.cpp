/*
 * Walks the path from its first component down, making each folder in turn with mkdir and
 * accepting a failure when a folder is already there.
 */
#include "runtime/owner_only_folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace bv {

bool makeOwnerOnlyFolders(const std::filesystem::path& dir, std::string& reason) {
    std::filesystem::path partial;
    for (const std::filesystem::path& part : dir) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) == 0) continue;
        // Saved at once, because stat may overwrite errno.
        const int error = errno;
        struct stat info {};
        if (::stat(partial.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
        reason = "cannot create the folder '" + partial.string() + "': " + std::strerror(error);
        return false;
    }
    return true;
}

}  // namespace bv
