#include "runtime/output_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace bv {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 3> kJournalSuffixes{"-wal", "-shm", "-journal"};
constexpr std::string_view kSqliteHeader{"SQLite format 3\0", 16};

/// The path as it will be reached: its folder resolved (the file itself need not exist).
fs::path resolved(const fs::path& path) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    if (ec) return path.lexically_normal();
    const fs::path folder = fs::weakly_canonical(absolute.parent_path(), ec);
    return ec ? absolute.lexically_normal() : folder / absolute.filename();
}

bool samePlace(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    return resolved(a) == resolved(b);
}

/// Whether the file begins as every SQLite database does.
bool isSqliteDatabase(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    char header[16] = {};
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const bool read = regular && ::read(fd, header, sizeof header) == static_cast<ssize_t>(sizeof header);
    ::close(fd);
    return read && std::string_view(header, sizeof header) == kSqliteHeader;
}

/// Whether another open file holds a lock on it: the store's own lock (flock), or SQLite's
/// (record locks, which a running game keeps on its -shm).
bool heldByAnother(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (!held) ::flock(fd, LOCK_UN);
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    // An open-file-description probe: it sees the locks of this process's other descriptors too.
    if (!held && ::fcntl(fd, F_OFD_GETLK, &probe) == 0) held = probe.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

}  // namespace

std::optional<std::string> outputRefusal(const fs::path& path, const std::vector<fs::path>& stores) {
    if (path.empty() || !path.has_filename()) return "it names no file";
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) {
        if (S_ISLNK(info.st_mode)) return "it is a symbolic link (name the file it leads to)";
        if (S_ISDIR(info.st_mode)) return "it is a folder";
        if (!S_ISREG(info.st_mode)) return "it is not a regular file";
    }
    // By name first, opening nothing: closing a descriptor of a file drops every record lock
    // this process holds on it, and the session's own store (and its -shm) holds SQLite's.
    const std::string name = path.filename().string();
    std::vector<fs::path> journalOf;  // the store a journal's name would belong to
    for (const std::string_view suffix : kJournalSuffixes)
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            journalOf.push_back(path.parent_path() / name.substr(0, name.size() - suffix.size()));
    for (const fs::path& store : stores) {
        if (store.empty()) continue;
        if (samePlace(path, store)) return "it is the player's store " + store.string();
        for (const fs::path& base : journalOf)
            if (samePlace(base, store)) return "it is a journal of the player's store " + store.string();
    }
    if (isSqliteDatabase(path)) return "it is a SQLite database (a store)";
    for (const fs::path& base : journalOf)
        if (isSqliteDatabase(base)) return "it is a journal of the store " + base.string();
    if (heldByAnother(path)) return "another program holds it";
    return std::nullopt;
}

OutputFile::OutputFile(fs::path path, const std::vector<fs::path>& stores) : path_(std::move(path)) {
    if (const auto why = outputRefusal(path_, stores)) throw OutputFileError("cannot write " + path_.string() + ": " + *why);
    const fs::path folder = path_.has_parent_path() ? path_.parent_path() : fs::path(".");
    // Built piece by piece: g++ 12 warns falsely (-Wrestrict) on "." + text + "...".
    std::string hidden = ".";
    hidden.append(path_.filename().string()).append(".XXXXXX");
    std::string pattern = (folder / hidden).string();
    // mkostemp: created exclusively, mode 0600, never through a link.
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) fail("cannot create a file in " + folder.string(), errno);
    temporary_ = pattern;
    if (::fchmod(fd_, 0600) != 0) fail("cannot make it owner-only", errno);
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!placed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
}

void OutputFile::fail(const std::string& doing, int error) const {
    throw OutputFileError("cannot write " + path_.string() + ": " + doing + ": " + std::strerror(error));
}

void OutputFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t done = ::write(fd_, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR) continue;
        if (done < 0) fail("writing", errno);
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
}

void OutputFile::place() {
    if (placed_) return;
    if (::fsync(fd_) != 0) fail("syncing", errno);
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) fail("putting it in place", errno);
    placed_ = true;
}

void writeOutputFile(const fs::path& path, std::string_view bytes, const std::vector<fs::path>& stores) {
    OutputFile out(path, stores);
    out.write(bytes);
    out.place();
}

}  // namespace bv
