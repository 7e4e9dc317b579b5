#pragma once
#include <cstdint>
#include <filesystem>

struct sqlite3;

namespace bv {

/// Keeps the page's copy of the store in IndexedDB up to date. The store's SQLite file lives
/// in the page's memory; after any commit to it (by the settings store, the leaderboard or
/// the notifications) `flushIfChanged` hands one consistent image of the whole database to
/// the page (web/shell/game.js), which writes it in one IndexedDB transaction. Until the page
/// says it is written, `busy` is true and the game runs no frame, so a change the game has
/// shown is kept before the next one is made; a reload at any moment finds the last image
/// whole (an IndexedDB transaction is all or nothing).
class StoreSync {
public:
    explicit StoreSync(const std::filesystem::path& database);
    ~StoreSync();
    StoreSync(const StoreSync&) = delete;
    StoreSync& operator=(const StoreSync&) = delete;

    /// The page is still writing the last image.
    [[nodiscard]] static bool busy();
    /// When something was committed since the last image and the page is not busy, hands it a
    /// new one; true when it did (the page is then busy). Throws std::runtime_error when the
    /// database cannot be read.
    bool flushIfChanged();

private:
    [[nodiscard]] std::int64_t dataVersion() const;
    sqlite3* db_ = nullptr;
    std::int64_t saved_ = -1;
};

}  // namespace bv
