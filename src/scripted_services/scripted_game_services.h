#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/services/game_services.h"

namespace bv {

/// A game-services client for tests and driver runs: sign-in and score reports complete at
/// once with the outcome the script has set (success unless told otherwise). It records
/// the reported scores and the boards opened; nothing is drawn.
class ScriptedGameServices final : public GameServices {
public:
    void activate() override { ++activations_; }
    void authenticate() override;
    [[nodiscard]] bool isAuthenticated() const override { return signedIn_; }
    void reportScore(std::int64_t score, const std::string& leaderboardId) override;
    void showLeaderboard(const std::string& leaderboardId) override;
    std::vector<GameServicesEvent> takeEvents() override;

    // --- the script ---------------------------------------------------------------------
    void setSignInSucceeds(bool succeeds) { signInSucceeds_ = succeeds; }
    void setReportSucceeds(bool succeeds) { reportSucceeds_ = succeeds; }
    void signOut() { signedIn_ = false; }

    struct Report {
        std::int64_t score;
        std::string leaderboardId;
    };
    [[nodiscard]] const std::vector<Report>& reports() const { return reports_; }
    [[nodiscard]] const std::vector<std::string>& boardsShown() const { return boardsShown_; }
    [[nodiscard]] int signInAttempts() const { return signInAttempts_; }
    [[nodiscard]] int activations() const { return activations_; }

private:
    bool signedIn_ = false;
    bool signInSucceeds_ = true;
    bool reportSucceeds_ = true;
    int signInAttempts_ = 0;
    int activations_ = 0;
    std::vector<Report> reports_;
    std::vector<std::string> boardsShown_;
    std::vector<GameServicesEvent> events_;
};

}  // namespace bv
