#pragma once
// A disk that fills up, for the SQLite files of a test: while a FullDisk lives, it is SQLite's
// default file system layer (every store and connection opened then goes through it). It
// hands each call to the system's own layer, counts the bytes written, and once `room` bytes
// have been written refuses every further write with SQLITE_FULL, as a full disk does.
//
//   FullDisk disk(40000);              // 40,000 bytes of room
//   ... play; a write past them fails ...
//   disk.setRoom(std::nullopt);        // room again, for the next start
#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace bv::test {

class FullDisk {
public:
    explicit FullDisk(std::optional<std::int64_t> room = std::nullopt) : room_(room) {
        if (current_ != nullptr) throw std::logic_error("one FullDisk at a time");
        system_ = sqlite3_vfs_find(nullptr);
        vfs_ = *system_;
        vfs_.zName = "bv_full_disk";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + system_->szOsFile;
        vfs_.xOpen = &open;
        vfs_.pNext = nullptr;
        current_ = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FullDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(system_, 1);
        current_ = nullptr;
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    /// Room from now on: none is room without end.
    void setRoom(std::optional<std::int64_t> room) {
        room_ = room;
        written_ = 0;
    }
    /// Bytes written since the room was last set.
    [[nodiscard]] std::int64_t written() const { return written_; }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs* /*vfs*/, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* wrapped = reinterpret_cast<File*>(file);
        wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
        const int rc = current_->system_->xOpen(current_->system_, name, wrapped->real, flags, outFlags);
        const sqlite3_io_methods* methods = wrapped->real->pMethods;
        if (methods == nullptr) {
            file->pMethods = nullptr;
            return rc;
        }
        current_->methods_ = *methods;
        current_->methods_.xClose = [](sqlite3_file* f) {
            const int closed = real(f)->pMethods->xClose(real(f));
            f->pMethods = nullptr;
            return closed;
        };
        current_->methods_.xRead = [](sqlite3_file* f, void* to, int n, sqlite3_int64 at) {
            return real(f)->pMethods->xRead(real(f), to, n, at);
        };
        current_->methods_.xWrite = [](sqlite3_file* f, const void* from, int n, sqlite3_int64 at) {
            FullDisk& disk = *current_;
            if (disk.room_ && disk.written_ + n > *disk.room_) return SQLITE_FULL;
            disk.written_ += n;
            return real(f)->pMethods->xWrite(real(f), from, n, at);
        };
        current_->methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return real(f)->pMethods->xTruncate(real(f), size);
        };
        current_->methods_.xSync = [](sqlite3_file* f, int how) { return real(f)->pMethods->xSync(real(f), how); };
        current_->methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return real(f)->pMethods->xFileSize(real(f), size);
        };
        current_->methods_.xLock = [](sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); };
        current_->methods_.xUnlock = [](sqlite3_file* f, int level) {
            return real(f)->pMethods->xUnlock(real(f), level);
        };
        current_->methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        current_->methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        current_->methods_.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        current_->methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        if (methods->iVersion >= 2) {
            current_->methods_.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
                return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
            };
            current_->methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int how) {
                return real(f)->pMethods->xShmLock(real(f), offset, n, how);
            };
            current_->methods_.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
            current_->methods_.xShmUnmap = [](sqlite3_file* f, int remove) {
                return real(f)->pMethods->xShmUnmap(real(f), remove);
            };
        }
        if (methods->iVersion >= 3) {
            // Pages are read through xRead only, so that every access passes here.
            current_->methods_.xFetch = [](sqlite3_file*, sqlite3_int64, int, void** out) {
                *out = nullptr;
                return SQLITE_OK;
            };
            current_->methods_.xUnfetch = [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; };
        }
        file->pMethods = &current_->methods_;
        return rc;
    }

    static inline FullDisk* current_ = nullptr;
    sqlite3_vfs* system_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
    std::optional<std::int64_t> room_;
    std::int64_t written_ = 0;
};

}  // namespace bv::test
