/*
 * Builds the ad, game, notification and social services of a session, either local or scripted
 * ones, and hands the world plain pointers to them. The session object owns all four, so it must
 * be destroyed while the world still exists, and its destructor takes the pointers back.
 * holdAdEvents can later put a holding layer in front of the ad network, and connectDriver lets a
 * driver command the scripted ads.
 */
#include "session/services_setup.h"

#include <cstdlib>
#include <exception>
#include <nlohmann/json.hpp>
#include <random>

#include "driver/driver.h"
#include "session/held_ad_network.h"
#include "platform/platform_notifications.h"
#include "runtime/services/ad_network.h"
#include "runtime/services/game_services.h"
#include "runtime/services/notification_service.h"
#include "runtime/services/social_client.h"
#include "runtime/sqlite_settings_store.h"
#include "runtime/world.h"
#include "services/config.h"
#include "local_services/house_ad_network.h"
#include "local_services/local_game_services.h"
#include "local_services/local_leaderboard_store.h"
#include "scripted_services/recording_notification_service.h"
#include "scripted_services/scripted_ad_network.h"
#include "scripted_services/scripted_game_services.h"
#include "local_services/social_clients.h"

namespace bv {

namespace {

// USER wins over LOGNAME; a variable that is unset or empty is passed over, and with neither the
// name is empty.
std::string loginName() {
    for (const char* var : {"USER", "LOGNAME"})
        if (const char* v = std::getenv(var); v && *v) return v;
    return "";
}

// An empty word and an unknown one both give no kind, and the flag tells them apart: an empty word
// means the command named no kind, which is allowed.
std::optional<AdKind> adKind(const std::string& word, bool& known) {
    known = true;
    if (word.empty()) return std::nullopt;
    if (word == "banner") return AdKind::Banner;
    if (word == "interstitial") return AdKind::Interstitial;
    if (word == "video") return AdKind::Video;
    known = false;
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> databaseFileOf(const SettingsStore& store) {
    if (const auto* sqlite = dynamic_cast<const SqliteSettingsStore*>(&store)) return sqlite->path();
    return std::nullopt;
}

SessionServices::SessionServices(World& world, const WallClock& clock, ServiceMode mode,
                                 const std::optional<std::filesystem::path>& database)
    : world_(world), mode_(mode) {
    for (const auto& problem : config().problems) world_.log().warning("configuration: " + problem);
    if (mode == ServiceMode::Local) buildLocal(clock, database);
    else buildScripted();
    world_.provide<AdNetwork>(ads_.get());
    world_.provide<GameServices>(games_.get());
    world_.provide<NotificationService>(notifications_.get());
    world_.provide<SocialClient>(social_.get());
}

SessionServices::~SessionServices() {
    // Runs before the members are destroyed, so the world drops its pointers while the services
    // still exist.
    world_.provide<AdNetwork>(nullptr);
    world_.provide<GameServices>(nullptr);
    world_.provide<NotificationService>(nullptr);
    world_.provide<SocialClient>(nullptr);
}

void SessionServices::buildLocal(const WallClock& clock, const std::optional<std::filesystem::path>& database) {
    const Config& c = config();
    HouseAdSettings house;
    house.fillSeconds = c.houseAdFillSeconds;
    house.failureRate = c.houseAdFailureRate;
    house.videoSeconds = c.houseVideoSeconds;
    house.seed = std::random_device{}();  // the ads' own chance, never the game's draws
    ads_ = std::make_unique<HouseAdNetwork>(world_, house);

    // The services' tables sit beside the settings; if that file refuses them, the session
    // still plays with a leaderboard and notifications that last until it ends.
    auto open = [&](auto make) {
        try {
            return make(database);
        } catch (const std::exception& e) {
            world_.log().warning(std::string("services: ") + e.what() + "; kept in memory instead");
            // This second attempt is outside the try block, so if it throws too, the exception
            // goes on to the caller.
            return make(std::nullopt);
        }
    };
    // Must be built before the game service, which is given a reference to it.
    leaderboard_ = open([](const std::optional<std::filesystem::path>& file) {
        return std::make_unique<LocalLeaderboardStore>(file);
    });
    games_ = std::make_unique<LocalGameServices>(world_, *leaderboard_, c.playerName.empty() ? loginName() : c.playerName);
    notifications_ = open([&clock](const std::optional<std::filesystem::path>& file) {
        return makePlatformNotifications(file, clock);
    });
    social_ = std::make_unique<LocalSocialClient>();
}

void SessionServices::buildScripted() {
    auto ads = std::make_unique<ScriptedAdNetwork>();
    // The typed pointer is taken before ownership moves to the base-class one; the object itself
    // stays in place, so the pointer remains valid.
    scriptedAds_ = ads.get();
    ads_ = std::move(ads);
    auto games = std::make_unique<ScriptedGameServices>();
    scriptedGames_ = games.get();
    games_ = std::move(games);
    auto notes = std::make_unique<RecordingNotificationService>();
    recorded_ = notes.get();
    notifications_ = std::move(notes);
    social_ = std::make_unique<RecordingSocialClient>();
}

HeldAdNetwork& SessionServices::holdAdEvents() {
    auto held = std::make_unique<HeldAdNetwork>(std::move(ads_));
    HeldAdNetwork& out = *held;
    ads_ = std::move(held);
    // The world still has the address of the inner network, so it must be given the wrapper's, or
    // the game would receive events that were not let through.
    world_.provide<AdNetwork>(ads_.get());
    return out;
}

void SessionServices::connectDriver(DriverContext& context) {
    if (!scriptedAds_) return;
    // The callbacks hold this plain pointer, so they must not be called after the session services
    // are gone.
    ScriptedAdNetwork* ads = scriptedAds_;
    context.ad = [ads](const std::string& action, const std::string& kind) {
        bool known = false;
        const auto k = adKind(kind, known);
        if (!known) return false;
        // Only fill and fail take a kind: "fill video" is accepted, "reward video" is refused, and
        // "fill" alone passes on no kind.
        if (action == "fill") ads->fill(k);
        else if (action == "fail") ads->fail(k);
        else if (action == "reward" && kind.empty()) ads->reward();
        else if (action == "close" && kind.empty()) ads->close();
        else if (action == "click" && kind.empty()) ads->click();
        else return false;
        return true;
    };
    context.takeAdCalls = [ads] { return nlohmann::json(ads->takeCalls()).dump(); };
    context.noteAdCalls = [ads](bool on) { ads->noteCalls(on); };
}

}  // namespace bv
