#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/refs.h"
#include "runtime/services/game_services.h"
#include "local_services/overlay_root.h"

namespace bv {

class LocalLeaderboardStore;
class World;

/// The game-services client that works without a network: the leaderboard is kept in the
/// player's database (LocalLeaderboardStore) and the client draws its own screens as scene
/// objects: a sign-in prompt (template "localSignIn") and the board ("localLeaderboard":
/// rank, name, score of the ten best). Like an outside client's screens they take the game's
/// focus while open: the game sees its focus lost when one opens and regained when the
/// player closes it. Sign-in is remembered in the database across launches.
class LocalGameServices final : public GameServices {
public:
    /// `playerName` is the name signing in puts on the board.
    LocalGameServices(World& world, LocalLeaderboardStore& store, std::string playerName);

    void activate() override {}
    /// Shows the sign-in prompt (once at a time); completes when the player answers it.
    void authenticate() override;
    [[nodiscard]] bool isAuthenticated() const override { return !signedInAs_.empty(); }
    void reportScore(std::int64_t score, const std::string& leaderboardId) override;
    void showLeaderboard(const std::string& leaderboardId) override;
    std::vector<GameServicesEvent> takeEvents() override;

    [[nodiscard]] const std::string& playerName() const { return playerName_; }

private:
    void answerSignIn(bool accept);
    void closeBoard();
    void fillBoard(GameObject& board, const std::string& leaderboardId);
    void takeFocus();
    void giveFocusBack();

    World& world_;
    LocalLeaderboardStore& store_;
    std::string playerName_;
    std::string signedInAs_;
    ObjectRef prompt_, board_;
    std::vector<GameServicesEvent> events_;
    OverlayRoot root_;
};

/// A name fit for the board: control characters dropped, spaces trimmed, at most 24 bytes
/// (never cutting a character in two); empty becomes "Player".
std::string boardName(std::string_view wanted);

}  // namespace bv
