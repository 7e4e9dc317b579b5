#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace bv {

/// Reads the whole of a regular file of at most `largest` bytes, or says why not in
/// `problem` ("not a regular file", "larger than 1048576 bytes", the system's reason). A
/// pipe, a device or a folder is refused without waiting on it or reading from it, and no
/// more than `largest` bytes are ever read, even from a file that grows while it is read;
/// the text is read straight into the string it is returned in.
[[nodiscard]] std::optional<std::string> readRegularFile(const std::filesystem::path& file, std::uintmax_t largest,
                                                         std::string& problem);

}  // namespace bv
