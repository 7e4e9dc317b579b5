/*
 * Keeps a small leaderboard in SQLite: one table with a single row for the signed-in name, and one
 * with a row per board and player. The constructor creates both, so the other methods can prepare
 * their statements at once. Reporting does not consult the signed-in row; it stores whatever
 * player name it is given.
 */
#include "local_services/local_leaderboard_store.h"

namespace bv {

LocalLeaderboardStore::LocalLeaderboardStore(const std::optional<std::filesystem::path>& file) : db_(file) {
    db_.execute(
        "CREATE TABLE IF NOT EXISTS leaderboard_player ("
        " id INTEGER PRIMARY KEY CHECK (id = 1), name TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS leaderboard_scores ("
        " board TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL,"
        " PRIMARY KEY (board, player));");
}

std::optional<std::string> LocalLeaderboardStore::signedInPlayer() {
    SqliteConnection::Statement s(db_, "SELECT name FROM leaderboard_player WHERE id = 1");
    if (s.step()) return s.text(0);
    return std::nullopt;
}

// The table admits only id 1, so a second sign-in overwrites the name. Scores stored under the old
// name stay.
void LocalLeaderboardStore::signIn(const std::string& name) {
    SqliteConnection::Statement s(db_,
                                  "INSERT INTO leaderboard_player (id, name) VALUES (1, ?1)"
                                  " ON CONFLICT (id) DO UPDATE SET name = excluded.name");
    s.bind(1, name).step();
}

// With 500 stored, a report of 300 changes nothing and one of 700 replaces it.
void LocalLeaderboardStore::report(const std::string& board, const std::string& player, std::int64_t score) {
    SqliteConnection::Statement s(db_,
                                  "INSERT INTO leaderboard_scores (board, player, score) VALUES (?1, ?2, ?3)"
                                  " ON CONFLICT (board, player) DO UPDATE SET score = max(score, excluded.score)");
    s.bind(1, board).bind(2, player).bind(3, score).step();
}

// Rank is one more than the number of strictly higher scores: 900, 700, 700, 500 rank 1, 2, 2, 4.
std::vector<LocalLeaderboardStore::Row> LocalLeaderboardStore::top(const std::string& board, int count) {
    SqliteConnection::Statement s(db_,
                                  "SELECT player, score, (SELECT count(*) FROM leaderboard_scores o"
                                  "  WHERE o.board = b.board AND o.score > b.score) + 1"
                                  " FROM leaderboard_scores b WHERE board = ?1"
                                  " ORDER BY score DESC, player LIMIT ?2");
    s.bind(1, board).bind(2, static_cast<std::int64_t>(count));
    std::vector<Row> rows;
    while (s.step()) rows.push_back({static_cast<int>(s.integer(2)), s.text(0), s.integer(1)});
    return rows;
}

}  // namespace bv
