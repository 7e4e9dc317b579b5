#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runtime/sqlite_connection.h"

namespace bv {

/// The local leaderboard: the player signed in on this device and the best score of each
/// player on each board, in two tables of the player's database ("leaderboard_player",
/// "leaderboard_scores"). Failures throw std::runtime_error.
class LocalLeaderboardStore {
public:
    /// Opens the database file (none: in memory) and creates the tables when missing.
    explicit LocalLeaderboardStore(const std::optional<std::filesystem::path>& file);

    /// The name signed in on this device, if any.
    [[nodiscard]] std::optional<std::string> signedInPlayer();
    void signIn(const std::string& name);

    /// Keeps the higher of the player's stored score and this one.
    void report(const std::string& board, const std::string& player, std::int64_t score);

    struct Row {
        int rank;  ///< 1 for the best; equal scores share a rank
        std::string player;
        std::int64_t score;
        friend bool operator==(const Row&, const Row&) = default;
    };
    /// The best `count` scores of the board, best first (equal scores by name).
    [[nodiscard]] std::vector<Row> top(const std::string& board, int count);

private:
    SqliteConnection db_;
};

}  // namespace bv
