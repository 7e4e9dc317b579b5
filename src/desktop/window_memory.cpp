/*
 * Loads and saves the window's place as a small text file. Reading checks the file's kind and size
 * before its text goes to parseRememberedWindow(); writing fills a neighbouring temporary file and
 * renames it into place. Problems end up as a warning in the log and an empty or false result.
 */
#include "desktop/window_memory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "runtime/log.h"
#include "runtime/owner_only_folders.h"

namespace bv {

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kMaxFileBytes = 256;  // four numbers and a newline, with room to spare

std::string reasonOf(int error) { return std::strerror(error); }

}  // namespace

std::optional<ScreenRect> readRememberedWindow(const fs::path& file, Log& log) {
    std::error_code ec;
    // No file is normal on a first run, so this returns without a warning.
    if (!fs::exists(file, ec)) return std::nullopt;
    const auto ignored = [&](const std::string& why) {
        log.warning("window place " + file.string() + " ignored: " + why);
        return std::nullopt;
    };
    // Checked before opening, since opening a named pipe would block until a writer came.
    if (!fs::is_regular_file(file, ec)) return ignored("not a regular file");
    // On an error file_size returns the largest value, so a file that cannot be measured is
    // refused here too.
    if (fs::file_size(file, ec) > kMaxFileBytes) return ignored("longer than one line of four numbers");
    std::ifstream in(file);
    if (!in) return ignored("cannot be read");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto parsed = parseRememberedWindow(text);
    if (auto* why = std::get_if<std::string>(&parsed)) return ignored(*why);
    return std::get<ScreenRect>(parsed);
}

bool writeRememberedWindow(const fs::path& file, const ScreenRect& place, Log& log) {
    const auto failed = [&](const std::string& why) {
        log.warning("window place not kept in " + file.string() + ": " + why);
        return false;
    };
    std::string reason;
    if (file.has_parent_path() && !makeOwnerOnlyFolders(file.parent_path(), reason)) return failed(reason);
    // In the same folder, so the rename stays within one file system and replaces the old file in
    // one step.
    const fs::path temporary = file.string() + ".new";
    // O_TRUNC clears what an interrupted run left; O_NOFOLLOW fails on a symbolic link instead of
    // writing through it.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return failed(reasonOf(errno));
    const std::string text = formatRememberedWindow(place);
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // Saved now because fchmod and close may overwrite errno.
    const int writeError = errno;
    // A file left by another program with wider access is narrowed like a new one.
    const bool narrowed = ::fchmod(fd, 0600) == 0;
    // close stands first so that it runs even when the write or fchmod failed.
    if (::close(fd) != 0 || !written || !narrowed) {
        ::unlink(temporary.c_str());
        return failed(written ? "cannot finish writing" : reasonOf(writeError));
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return failed(reasonOf(error));
    }
    return true;
}

}  // namespace bv
