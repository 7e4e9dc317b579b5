#pragma once
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bv {

/// A file the game cannot write where it was asked to, with the path and the reason.
class OutputFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Why the game may not write a file at `path` on a user's say-so (a recording, a dump, a
/// screenshot), if it may not:
/// - it is a folder, a symbolic link, a device or a pipe;
/// - it is a store or a store's journal (the same path with -wal, -shm or -journal): one of
///   `stores` (the session's, the default one, whether or not they exist yet), or any SQLite
///   database file, such as another copy of the game's store;
/// - another process holds a lock on it (a running game's store and its -shm do).
[[nodiscard]] std::optional<std::string> outputRefusal(const std::filesystem::path& path,
                                                       const std::vector<std::filesystem::path>& stores);

/// A new file written beside `path` and renamed over it, so that no file that was there is
/// ever written through (a program still holding the old one keeps it whole), and a link at
/// `path` is never followed. The new file is owner-only (0600) and made exclusively in the
/// same folder; until place() it has a hidden name of its own, and it is removed if the
/// object goes without place().
///
///     OutputFile out(path, stores);          // throws OutputFileError (outputRefusal's reason)
///     out.write(text);                       // throws OutputFileError (a full disk)
///     out.place();                           // now at `path`; later writes go on there
class OutputFile {
public:
    OutputFile(std::filesystem::path path, const std::vector<std::filesystem::path>& stores);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    /// Appends all of `bytes`; throws OutputFileError naming the path and the system's reason.
    void write(std::string_view bytes);
    /// Syncs the file and renames it over the path, once; throws OutputFileError.
    void place();
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    [[noreturn]] void fail(const std::string& doing, int error) const;

    std::filesystem::path path_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    bool placed_ = false;
};

/// The whole of `bytes` as the file at `path`, through an OutputFile.
void writeOutputFile(const std::filesystem::path& path, std::string_view bytes,
                     const std::vector<std::filesystem::path>& stores);

}  // namespace bv
