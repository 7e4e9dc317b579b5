#pragma once
#include <filesystem>
#include <memory>
#include <optional>

namespace bv {

class World;
class WallClock;
class SettingsStore;
struct DriverContext;
class AdNetwork;
class GameServices;
class NotificationService;
class SocialClient;
class ScriptedAdNetwork;
class ScriptedGameServices;
class RecordingNotificationService;
class LocalLeaderboardStore;
class HeldAdNetwork;

enum class ServiceMode {
    /// Playing: house ads, the local leaderboard, desktop notifications.
    Local,
    /// Driver runs and tests: no ad fills or closes until the script says so; sign-in and
    /// score reports succeed at once; notifications are recorded, not delivered.
    Scripted,
};

/// The outside services of one session (ad network, game services, notifications, social
/// client), built for the mode and provided to the world for as long as this object lives.
/// Make it after the world and let it go before the world does.
class SessionServices {
public:
    /// `database` is the player's database file: the local leaderboard and the scheduled
    /// notifications are kept there beside the settings (none: in memory). The clock must be
    /// the session's (its zone reads local fire times).
    SessionServices(World& world, const WallClock& clock, ServiceMode mode,
                    const std::optional<std::filesystem::path>& database);
    ~SessionServices();
    SessionServices(const SessionServices&) = delete;
    SessionServices& operator=(const SessionServices&) = delete;

    /// Gives the driver its `ad` command and the dump's list of ad calls. In local mode the
    /// hooks stay empty (the driver then refuses `ad` lines).
    void connectDriver(DriverContext& context);

    /// Puts the ad network behind one that keeps its events back until they are let through
    /// (a recorded window session); call it before the first scene loads.
    HeldAdNetwork& holdAdEvents();

    [[nodiscard]] ServiceMode mode() const { return mode_; }
    /// The scriptable fakes; null in local mode.
    [[nodiscard]] ScriptedAdNetwork* scriptedAds() const { return scriptedAds_; }
    [[nodiscard]] ScriptedGameServices* scriptedGameServices() const { return scriptedGames_; }
    [[nodiscard]] RecordingNotificationService* recordedNotifications() const { return recorded_; }

private:
    void buildLocal(const WallClock& clock, const std::optional<std::filesystem::path>& database);
    void buildScripted();

    World& world_;
    ServiceMode mode_;
    std::unique_ptr<LocalLeaderboardStore> leaderboard_;
    std::unique_ptr<AdNetwork> ads_;
    std::unique_ptr<GameServices> games_;
    std::unique_ptr<NotificationService> notifications_;
    std::unique_ptr<SocialClient> social_;
    ScriptedAdNetwork* scriptedAds_ = nullptr;
    ScriptedGameServices* scriptedGames_ = nullptr;
    RecordingNotificationService* recorded_ = nullptr;
};

/// The database file behind a settings store, when it is kept in one.
std::optional<std::filesystem::path> databaseFileOf(const SettingsStore& store);

}  // namespace bv
