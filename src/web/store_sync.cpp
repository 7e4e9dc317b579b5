/*
 * Watches the store through its own read-only SQLite connection and hands the page a full image
 * once another connection has committed. SQLite's data_version moves only for commits made by
 * others and compares only within one connection, so db_ stays open throughout. saved_ holds the
 * version last handed over.
 */
#include "web/store_sync.h"

#include <emscripten.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace bv {

StoreSync::StoreSync(const std::filesystem::path& database) {
    if (sqlite3_open_v2(database.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // A failed open can still yield a handle, whose message must be copied before the close
        // frees it.
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot read the store to keep it: " + why);
    }
    // What the file holds now counts as already kept.
    saved_ = dataVersion();
}

StoreSync::~StoreSync() { sqlite3_close(db_); }

std::int64_t StoreSync::dataVersion() const {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("cannot read the store's version: ") + sqlite3_errmsg(db_));
    const int rc = sqlite3_step(s);
    const std::int64_t v = rc == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
    sqlite3_finalize(s);
    if (rc != SQLITE_ROW) throw std::runtime_error(std::string("cannot read the store's version: ") + sqlite3_errmsg(db_));
    return v;
}

bool StoreSync::busy() {
    return EM_ASM_INT({ return globalThis.bvStore && globalThis.bvStore.busy() ? 1 : 0; }) != 0;
}

bool StoreSync::flushIfChanged() {
    if (busy()) return false;
    // Read before the image is taken, so a commit in between still triggers another image.
    const std::int64_t now = dataVersion();
    if (now == saved_) return false;
    sqlite3_int64 size = 0;
    // With flags 0 SQLite allocates this copy, so it is freed below.
    unsigned char* image = sqlite3_serialize(db_, "main", &size, 0);
    if (image == nullptr) throw std::runtime_error(std::string("cannot copy the store: ") + sqlite3_errmsg(db_));
    // The page copies the bytes out before this returns.
    EM_ASM({ globalThis.bvStore.save(HEAPU8.slice($0, $0 + $1)); }, image, static_cast<double>(size));
    sqlite3_free(image);
    saved_ = now;
    return true;
}

}  // namespace bv
