#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bv {

/// The completion of a game-services request, queued by the client and taken by the game on
/// its main thread between frames (`GameServices::takeEvents`).
struct GameServicesEvent {
    enum class Type : std::uint8_t { SignIn, ScoreReport };
    Type type = Type::SignIn;
    bool success = false;
};

/// A game-services client: player sign-in, score reporting to a leaderboard and the
/// client's own leaderboard screen. The screen is outside the game: opening it takes the
/// game's focus away, and the game sees its focus come back when the player returns.
class GameServices {
public:
    virtual ~GameServices() = default;

    /// Make the client ready with its default configuration and make it the active one
    /// (again: harmless).
    virtual void activate() = 0;
    /// Interactive sign-in; completes with a SignIn event.
    virtual void authenticate() = 0;
    [[nodiscard]] virtual bool isAuthenticated() const = 0;
    /// Report a score to the leaderboard; completes with a ScoreReport event.
    virtual void reportScore(std::int64_t score, const std::string& leaderboardId) = 0;
    /// Open the client's leaderboard screen for that leaderboard.
    virtual void showLeaderboard(const std::string& leaderboardId) = 0;

    /// The completions since the previous call, oldest first. Main thread only.
    virtual std::vector<GameServicesEvent> takeEvents() = 0;
};

}  // namespace bv
