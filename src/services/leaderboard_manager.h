#pragma once
#include <cstdint>

#include "runtime/component.h"
#include "runtime/refs.h"
#include "runtime/services/game_services.h"

namespace bv {

class AdManager;
class GameServices;

/// The leaderboard controller: submits the balance, signs the player in on the first
/// press, opens the game-services client's board, and shows an interstitial when the game
/// regains focus after the board. Talks to the world's GameServices service (none: the
/// board never opens).
class LeaderboardManager : public Component {
public:
    void configure(const SceneFields& fields) override;
    void update() override;
    void onApplicationFocus(bool focused) override;
    Operation operation(std::string_view name) override;

    /// Submit the score; sign in when signed out (and stop); else open the board.
    void showLeaderBoard();
    /// Report the balance when signed in.
    void submitScore();
    /// Show the interstitial (or start loading one) after returning from the board.
    void removeLeaderBoard();
    void SignInCallback(bool success);

    /// The advertising controller of the scene.
    CompRef<bv::AdManager> adManager;

    /// True while the board is open and the game has not yet regained focus.
    [[nodiscard]] bool leaderboardOpened() const { return isLeaderboardOpened_; }

private:
    void signIn();
    GameServices* services() const;

    bool isLeaderboardOpened_ = false;
};

/// The balance as a leaderboard score: rounded to the nearest whole number with halves to
/// even, clamped to the 64-bit range (not a number: 0).
std::int64_t leaderboardScore(double balance);

}  // namespace bv
