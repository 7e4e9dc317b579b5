// Files written on a user's say-so never go over a store, its journals or a file another
// program holds, never through a link, and replace what was there by a rename.
#include "runtime/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/sqlite_settings_store.h"
#include "support/temp_folder.h"

namespace bv {
namespace {

namespace fs = std::filesystem;

// A file that is missing or cannot be opened reads as an empty string, so callers can't tell it
// from an empty file. Binary mode keeps the bytes as they are, which matters when a database is
// compared.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives the permission bits alone, without the file type. A failed stat gives 0, which can't be
// mistaken for the 0600 the tests expect.
unsigned modeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777U : 0;
}

TEST(OutputFile, ANewFileIsOwnerOnlyAndAnOldOneIsReplacedNotWrittenThrough) {
    const test::TempFolder folder;
    const fs::path file = folder.path() / "dump.json", kept = folder.path() / "kept";
    writeOutputFile(file, "first\n", {});
    EXPECT_EQ(readAll(file), "first\n");
    EXPECT_EQ(modeOf(file), 0600U);
    // A second name for the old file sees it unchanged: the new text went to a new file.
    fs::create_hard_link(file, kept);
    ::chmod(file.c_str(), 0644);
    // The old file is 0644 by now, so finding 0600 afterwards shows that the mode isn't carried
    // over from the file replaced.
    writeOutputFile(file, "second\n", {});
    EXPECT_EQ(readAll(file), "second\n");
    EXPECT_EQ(modeOf(file), 0600U);
    EXPECT_EQ(readAll(kept), "first\n");
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
}

TEST(OutputFile, AFileNotPutInPlaceLeavesNothing) {
    const test::TempFolder folder;
    {
        // Nothing but write() is called before the scope ends, so the destructor has to clear away
        // whatever holds "half".
        OutputFile out(folder.path() / "r.script", {});
        out.write("half");
    }
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(OutputFile, StoresTheirJournalsLinksAndHeldFilesAreRefused) {
    const test::TempFolder folder;
    const fs::path dir = folder.path();
    const fs::path defaultStore = dir / "data" / "brightvault" / "store.sqlite3";  // not made yet
    const fs::path running = dir / "running.sqlite3", other = dir / "other.sqlite3";
    { SqliteSettingsStore closed(other); }  // another copy of the game's store, closed
    // This name hides the POSIX function for the rest of the test, hence the ::open calls below.
    SqliteSettingsStore open(running);      // a running game's
    open.setInt("x", 1);
    std::ofstream(dir / "plain") << "plain\n";
    fs::create_symlink(dir / "plain", dir / "link");
    fs::create_symlink(other, dir / "link-to-store");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    std::ofstream(dir / "flocked") << "";
    // A flock belongs to the open file description, so a second open of the file conflicts with it
    // even within this process.
    const int flocked = ::open((dir / "flocked").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(flocked, LOCK_EX), 0);
    // Another process holds a record lock on this one (as SQLite does on a -shm), until told.
    std::ofstream(dir / "record-locked") << "";
    int locked[2], release[2];
    ASSERT_EQ(::pipe(locked), 0);
    ASSERT_EQ(::pipe(release), 0);
    // Record locks belong to a process and never conflict with its own requests, so a second
    // process must hold this one. The child also inherits the flocked descriptor, and with it a
    // share in that lock.
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const int fd = ::open((dir / "record-locked").c_str(), O_RDWR | O_CLOEXEC);
        struct flock lock {};
        // A read lock conflicts only with a request for a write lock; a check that asked for a
        // read lock would not notice it.
        lock.l_type = F_RDLCK;
        lock.l_whence = SEEK_SET;
        const char ok = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
        char done = 0;
        // The read keeps the child, and so its lock, alive until the parent writes a byte. _exit
        // skips the destructors and exit handlers copied from the parent, among them those of the
        // open store and the folder.
        if (::write(locked[1], &ok, 1) != 1 || ::read(release[0], &done, 1) < 0) ::_exit(1);
        ::_exit(0);
    }
    char ok = 0;
    // Blocks until the child has tried for its lock, so no case runs before the lock is there.
    ASSERT_EQ(::read(locked[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    // The other store is left out on purpose: it has to be refused without being named here.
    const std::vector<fs::path> stores{running, defaultStore};

    struct Case {
        fs::path path;
        const char* says;
    };
    const std::vector<Case> cases{
        {running, "it is the player's store"},
        {running.string() + "-wal", "it is a journal of the player's store"},
        {running.string() + "-shm", "it is a journal of the player's store"},
        {defaultStore, "it is the player's store"},
        {defaultStore.string() + "-journal", "it is a journal of the player's store"},
        {dir / "data" / "brightvault" / "." / "store.sqlite3", "it is the player's store"},
        {other, "it is a SQLite database"},
        {other.string() + "-wal", "it is a journal of the store"},
        {dir / "link", "it is a symbolic link"},
        {dir / "link-to-store", "it is a symbolic link"},
        {dir, "it is a folder"},
        {dir / "pipe", "it is not a regular file"},
        {dir / "flocked", "another program holds it"},
        {dir / "record-locked", "another program holds it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        // symlink_status doesn't follow links, so links, the folder and the pipe are never read;
        // opening a pipe that has no writer would block.
        const auto before = fs::exists(fs::symlink_status(c.path)) && fs::is_regular_file(fs::symlink_status(c.path))
                                ? readAll(c.path)
                                : std::string();
        try {
            writeOutputFile(c.path, "replaced\n", stores);
            ADD_FAILURE() << "written";
        } catch (const OutputFileError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.path.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
        if (!before.empty()) {
            // Compared inside EXPECT_TRUE so that a failure doesn't print a whole database.
            EXPECT_TRUE(readAll(c.path) == before) << "the file changed";
        }
    }
    EXPECT_EQ(readAll(dir / "plain"), "plain\n");
    // A refusal must come before any folder is made for the target.
    EXPECT_FALSE(fs::exists(defaultStore.parent_path()));
    EXPECT_EQ(open.getInt("x"), 1);
    ::close(flocked);
    ASSERT_EQ(::write(release[1], "x", 1), 1);
    int status = 0;
    // Closing flocked above is not enough to free that lock, as the child has a copy of the
    // descriptor. Only once the child is gone can the last write succeed.
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    EXPECT_EQ(status, 0);
    for (const int fd : {locked[0], locked[1], release[0], release[1]}) ::close(fd);
    // Once nothing holds it, the same file may be written.
    writeOutputFile(dir / "flocked", "now\n", stores);
    EXPECT_EQ(readAll(dir / "flocked"), "now\n");
}

}  // namespace
}  // namespace bv
