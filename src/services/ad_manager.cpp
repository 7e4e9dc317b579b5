/*
 * Runs the game's banner, interstitial and rewarded video through the ad network the world
 * provides, and leaves ads alone when there is none. Requests go out from start, from button
 * operations and from a delayed routine; the answers come back as events, which update drains each
 * frame. A video's events set flags, and once both the rewarded and the closed flag are up a
 * reward is paid according to the reason noted when the video was asked for. A click on a house ad
 * points at the advertised object in this scene, or presses the lobby button and hands the
 * object's name to the next scene.
 */
#include "services/ad_manager.h"

#include <algorithm>
#include <climits>
#include <exception>

#include "player/bet_ladder_store.h"
#include "player/player_keys.h"
#include "registry/ui_manager.h"
#include "runtime/modal_layers.h"
#include "runtime/object_edits.h"
#include "runtime/scene_fields.h"
#include "runtime/world.h"
#include "services/config.h"
#include "services/spin_rewards.h"

namespace bv {

namespace {

constexpr double kMultiSeconds = 600;
constexpr int kFreeSpins = 15;
constexpr int kMaxBetStep = 7000;
constexpr double kLongVisitSeconds = 200;

}  // namespace

void AdManager::configure(const SceneFields& fields) {
    videoTimer = fields.object("videoTimer");
    timeLeftText = fields.object("timeLeftText");
    watchBtn = fields.object("watchBtn");
    oneTimePop = fields.object("oneTimePop");
    // The lobby's controller has no registry; machine scenes may name it or let start find it.
    if (fields.has("uiMgr")) uiMgr = fields.component<UiManager>("uiMgr");
    // The ids come from the configuration, not from the scene. start sends the app id and the
    // video id to the network, so configure has to run first.
    const Config& c = config();
    appId_ = c.adAppId;
    bannerId_ = c.adBannerUnitId;
    interId_ = c.adInterstitialUnitId;
    videoId_ = c.adVideoUnitId;
}

void AdManager::start() {
    bannerDealt = true;
    // find sees shown objects only. If no registry turns up, uiMgr stays unset and the delayed
    // interstitial below is not started.
    if (!uiMgr) uiMgr = CompRef<UiManager>::onObject(world().find("uiManager"));
    if (!spinRewards) spinRewards = CompRef<SpinRewards>::onObject(world().find("spinRewards"));
    if (auto* n = network()) n->initialize(appId_);
    loadVideo();
    // Come here by a house ad: what it advertised is pointed at.
    if (const std::string& note = world().arrivalNote(); !note.empty()) pointAt(note);
    if (uiMgr) startRoutine(loadInterAfterLongVisit());
}

// The wait ends in a load, not in an ad on screen: the interstitial appears no sooner than the
// next showInter.
Routine AdManager::loadInterAfterLongVisit() {
    co_await waitRealSeconds(kLongVisitSeconds);
    loadInter();
}

// The application keeps the network alive across scenes, so a banner left up here would outlast
// the component that holds its handle.
void AdManager::onDestroy() { destroyBanner(); }

void AdManager::update() {
    if (auto* n = network())
        for (const AdEvent& e : n->takeEvents()) handle(e);
    // The two events may come in either order and in different frames. Both flags are cleared
    // before paying, so one pair pays once.
    if (videoRewarded_ && videoClosed_) {
        videoRewarded_ = false;
        videoClosed_ = false;
        applyReward();
    }
}

Component::Operation AdManager::operation(std::string_view name) {
    using Self = AdManager;
    // Built once and shared by all instances, so it holds member pointers; the lambda below binds
    // them to this component and ignores the operation's argument.
    static const std::pair<std::string_view, void (Self::*)()> plain[] = {
        {"RequestBanner", &Self::RequestBanner}, {"destroyBanner", &Self::destroyBanner},
        {"hideBanner", &Self::hideBanner},       {"unHideBanner", &Self::unHideBanner},
        {"loadInter", &Self::loadInter},         {"showInter", &Self::showInter},
        {"videoForMaxBet", &Self::videoForMaxBet}, {"closeOneTimeVideoPop", &Self::closeOneTimeVideoPop},
        {"showVideo", &Self::showVideo},
    };
    for (auto& [n, fn] : plain)
        if (n == name) return [this, f = fn](const std::string&) { (this->*f)(); };
    if (name == "videoPop")
        return [this](const std::string& why) {
            // The bound argument names the pressed button; it is shown, as it was just pressed.
            if (GameObject* o = world().find(why)) videoPop(*o);
            else world().log().warning("videoPop: no shown object named \"" + why + "\"");
        };
    // An unknown name yields an empty operation, which the caller has to test for.
    return {};
}

// Looked up at each use and null when no network is provided, so callers test the result before
// using it.
AdNetwork* AdManager::network() const { return world().service<AdNetwork>(); }

// --- banner ------------------------------------------------------------------------------

void AdManager::RequestBanner() { showHouseBanner(); }

void AdManager::showHouseBanner() {
    auto* n = network();
    if (!n) return;
    // An ad is optional, so a standard exception from the network ends as a log warning and does
    // not reach the button or frame that asked for the banner.
    try {
        // A second request replaces the banner instead of stacking a new one over it.
        if (bannerView_) n->destroyBanner(std::exchange(bannerView_, 0));
        bannerView_ = n->createBanner(bannerId_);
        n->loadBanner(bannerView_);
    } catch (const std::exception& e) {
        world().log().warning(std::string("banner: ") + e.what());
    }
}

void AdManager::destroyBanner() {
    auto* n = network();
    if (!n || !bannerView_) return;
    try {
        // exchange zeroes the handle before the network is called, so even if the call throws, the
        // old handle is not used again.
        n->destroyBanner(std::exchange(bannerView_, 0));
    } catch (const std::exception& e) {
        world().log().warning(std::string("banner: ") + e.what());
    }
}

void AdManager::hideBanner() {
    auto* n = network();
    if (!n || !bannerView_) return;
    try {
        n->hideBanner(bannerView_);
    } catch (const std::exception& e) {
        world().log().warning(std::string("banner: ") + e.what());
    }
}

void AdManager::unHideBanner() {
    auto* n = network();
    if (!n || !bannerView_) return;
    try {
        n->showBanner(bannerView_);
    } catch (const std::exception& e) {
        world().log().warning(std::string("banner: ") + e.what());
    }
}

// --- interstitial ------------------------------------------------------------------------

void AdManager::loadInter() { loadHouseInter(); }

void AdManager::loadHouseInter() {
    auto* n = network();
    if (!n) return;
    try {
        // A new request replaces the interstitial held so far, even one that is loaded and not yet
        // shown.
        if (interstitial_) n->destroyInterstitial(std::exchange(interstitial_, 0));
        interstitial_ = n->createInterstitial(interId_);
        n->loadInterstitial(interstitial_);
    } catch (const std::exception& e) {
        world().log().warning(std::string("interstitial: ") + e.what());
    }
}

void AdManager::showInter() {
    auto* n = network();
    if (!n) return;
    try {
        // With nothing ready, this call only starts a load, and the ad needs another call to
        // appear. On the scripted network a show spends the load, so the call after a show loads
        // the next one.
        if (interstitial_ && n->isInterstitialLoaded(interstitial_)) n->showInterstitial(interstitial_);
        else loadInter();
    } catch (const std::exception& e) {
        world().log().warning(std::string("interstitial: ") + e.what());
    }
}

// --- rewarded video ----------------------------------------------------------------------

void AdManager::loadVideo() { loadHouseVideo(); }

void AdManager::loadHouseVideo() {
    // Stays false until update has drained the Loaded event for this request.
    videoIsReady = false;
    if (auto* n = network()) {
        videoLoading_ = true;
        n->loadVideo(videoId_);
    }
}

void AdManager::showVideo() {
    auto* n = network();
    // Asks the network directly because videoIsReady lags behind until the event is drained. If no
    // video is loaded, this press only requests one.
    if (n && n->isVideoLoaded()) {
        n->showVideo();
        setInteractable(watchBtn, false);
    } else {
        loadVideo();
    }
}

void AdManager::videoForMaxBet() {
    // Noted before the show, because applyReward later chooses the reward by it.
    oneTimePopReason = "maxBet";
    showVideo();
}

void AdManager::videoPop(GameObject& why) {
    // Another button name leaves the reason as it was.
    if (why.name() == "freeSpin") oneTimePopReason = "freeSpin";
    else if (why.name() == "multi") oneTimePopReason = "multi";
    showVideo();
    // Replaces the popup set by configure with the one the pressed button sits in, so that
    // applyReward hides the right one.
    oneTimePop = why.parent();
}

void AdManager::closeOneTimeVideoPop() {
    setShown(oneTimePop, false);
    showOneTimePop = false;
}

void AdManager::handle(const AdEvent& e) {
    // Clicks come from banners and interstitials, so they must be dealt with before the kind test
    // below drops those events.
    if (e.type == AdEvent::Type::Clicked) {
        followHouseAd(e.leadsTo);
        return;
    }
    // Banner and interstitial events need nothing: a failed one is simply not there.
    if (e.kind != AdKind::Video) return;
    // These cases only set flags; update acts on them after the whole batch, so a reward and a
    // closing drained together are paid in the same frame.
    switch (e.type) {
        case AdEvent::Type::Loaded:
            videoIsReady = true;
            videoLoading_ = false;
            break;
        case AdEvent::Type::FailedToLoad:
            // There is no retry here: the next showVideo finds nothing loaded and asks again.
            videoLoading_ = false;
            world().log().warning("ad failed to load");
            break;
        case AdEvent::Type::Rewarded: videoRewarded_ = true; break;
        case AdEvent::Type::Closed: videoClosed_ = true; break;
        case AdEvent::Type::Clicked: break;
    }
}

void AdManager::followHouseAd(const std::string& leadsTo) {
    // The text is a scene name, optionally followed by a slash and an object name: "lobby/sign"
    // splits into "lobby" and "sign", while "lobby" alone leaves the object empty and nothing is
    // pointed at.
    const auto slash = leadsTo.find('/');
    const std::string scene = leadsTo.substr(0, slash);
    const std::string object = slash == std::string::npos ? std::string() : leadsTo.substr(slash + 1);
    if (scene.empty()) return;  // another's ad: the network took the player there itself
    if (scene == world().sceneName()) {
        pointAt(object);
        return;
    }
    // The only way out of a machine is its lobby button, and only while the machine waits
    // for a spin: one that turns or counts keeps its spin button waiting, and a popup or
    // panel open over the button (the bonus wheel, its prize, the level-up popup, plinko)
    // keeps it from a finger; the player stays.
    const auto refused = [&](const char* why) { world().log().info("house ad to " + leadsTo + " not followed: " + why); };
    if (scene != "lobby") return refused("no way there from this scene");
    GameObject* lobbyButton = world().find("openLobby");
    // Without a registry, as in a scene that has none, both busy tests are skipped and only the
    // button's own state decides.
    if (const auto* ui = uiMgr.get()) {
        const GameObject* spin = ui->spinBtn.get();
        const bool turning = spin && spin->button() && !spin->button()->interactable;
        if (turning || (lobbyButton && modalOver(world(), *lobbyButton))) return refused("the machine is busy");
    }
    Button* b = lobbyButton ? lobbyButton->button() : nullptr;
    if (!b || !b->interactable) return refused("no lobby button to press");
    // The note must be in place before the press, which may request the load. If no load is
    // pending afterwards it is withdrawn, or the next scene loaded for some other reason would
    // point at this object.
    world().handOver(object);
    b->runReleaseAndClick();
    if (!world().sceneLoadPending()) world().handOver({});  // the button's rules kept the player here
}

// An object that is absent or not shown is passed over silently. From a scale of 1 the tween goes
// to 1.08 and back in six legs of 0.3; the even count is what brings it home to its starting size.
void AdManager::pointAt(const std::string& objectName) {
    if (objectName.empty()) return;
    GameObject* target = world().find(objectName);
    if (!target) return;
    world().log().info("pointing at " + objectName);
    // Three swells and back to its own size.
    world().tweens().to(*target, TweenProperty::Scale, target->transform().localScale.x * 1.08f, 0.3).loops(6, LoopType::Yoyo);
}

void AdManager::applyReward() {
    if (oneTimePopReason == "maxBet") {
        if (!StoredLadder::of(world()).raise(kMaxBetStep)) world().log().warning("maxBet reward: the bet ladder is empty");
    } else if (oneTimePopReason == "multi") {
        if (auto* r = spinRewards.get()) r->startDoubleWins(kMultiSeconds);
        setShown(oneTimePop, false);
    } else if (oneTimePopReason == "freeSpin") {
        if (auto* r = spinRewards.get()) r->grantFreeSpins(kFreeSpins);
        setShown(oneTimePop, false);
    } else {
        setShown(videoTimer, true);
        setShown(oneTimePop, false);
    }
    // The video just watched has used up its load, so the next one is requested at once.
    loadVideo();
}

}  // namespace bv
