#pragma once
#include <filesystem>
#include <string>

namespace bv {

/// Creates every missing folder of `dir` with owner-only access (mode 0700); folders that
/// are already there are left as they are. False, with the reason (naming the folder) in
/// `reason`, when one cannot be made.
bool makeOwnerOnlyFolders(const std::filesystem::path& dir, std::string& reason);

}  // namespace bv
