#include "runtime/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace bv {

std::optional<std::string> readRegularFile(const std::filesystem::path& file, std::uintmax_t largest,
                                           std::string& problem) {
    // Non-blocking, so that opening a pipe with no writer returns at once; the type is then
    // judged on what was opened, not on a name that could change in between.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        problem = std::strerror(errno);
        return std::nullopt;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        problem = std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        problem = S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file";
        return std::nullopt;
    }
    const auto tooLarge = [&] {
        problem = "larger than " + std::to_string(largest) + " bytes";
        return std::nullopt;
    };
    if (static_cast<std::uintmax_t>(info.st_size) > largest) return tooLarge();
    // One byte more than the size: a file that grew shows it, and is read to the limit only.
    std::string text(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == text.size()) {
            if (text.size() > largest) return tooLarge();
            // (In counts of the widest type: a size_t is 32 bits in the browser build.)
            const std::uintmax_t grown = std::min<std::uintmax_t>(largest + 1, std::uintmax_t{text.size()} * 2 + 4096);
            if (grown > text.max_size()) return tooLarge();
            text.resize(static_cast<std::size_t>(grown));
        }
        const ssize_t got = ::read(fd, text.data() + filled, text.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            problem = std::strerror(errno);
            return std::nullopt;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    text.resize(filled);
    return text;
}

}  // namespace bv
