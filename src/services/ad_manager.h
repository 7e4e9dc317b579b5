#pragma once
#include <string>

#include "runtime/component.h"
#include "runtime/refs.h"
#include "runtime/services/ad_network.h"

namespace bv {

class UiManager;
class AdNetwork;
class SpinRewards;

/// The advertising controller of a scene: the banner, interstitials, and rewarded videos
/// with their rewards (a higher maximum bet, ten minutes of doubled wins, fifteen free
/// spins). It talks to the world's AdNetwork service (none: every ad call does nothing).
///
/// The two rewards a spin uses, the free spins and the doubled-wins period, belong to the
/// machine scene's `spinRewards` (services/spin_rewards.h): a rewarded video only grants them
/// there.
///
/// The network's events are taken at the start of every update and only set flags; the
/// reward is applied by the same update once the video has been both rewarded and closed.
///
/// A house ad the player presses leads into the game: in a machine, through the machine's
/// own lobby button (so under its rules, and only while the machine waits for a spin); in
/// the scene it leads to, the object it advertises pulses.
class AdManager : public Component {
public:
    void configure(const SceneFields& fields) override;
    void start() override;
    void update() override;
    /// A banner belongs to its scene: it goes with the scene, so none is left on screen
    /// with no controller to remove it.
    void onDestroy() override;
    Operation operation(std::string_view name) override;

    // Banner: failures (no banner, no network) are swallowed.
    void RequestBanner();
    void destroyBanner();
    void hideBanner();
    void unHideBanner();

    // Interstitial.
    void loadInter();
    /// Shows the loaded interstitial, or starts loading one.
    void showInter();

    // Rewarded video.
    /// Reason "maxBet", then show a video.
    void videoForMaxBet();
    /// The offer popup's buttons: the reason is taken from the name of `why` ("freeSpin" or
    /// "multi"; other names keep it); `why`'s parent becomes `oneTimePop`.
    void videoPop(GameObject& why);
    void closeOneTimeVideoPop();
    /// Shows the loaded video and disables `watchBtn`, or starts loading one.
    void showVideo();

    bool bannerDealt = true;
    ObjectRef timeLeftText;
    ObjectRef videoTimer;
    ObjectRef watchBtn;
    ObjectRef oneTimePop;
    bool showOneTimePop = true;
    bool videoIsReady = false;
    /// A video load has been asked for and has neither filled nor failed yet.
    [[nodiscard]] bool videoLoading() const { return videoLoading_; }
    std::string oneTimePopReason;
    CompRef<UiManager> uiMgr;
    /// The machine scene's spin rewards, found by name when the scene starts; none in the lobby.
    CompRef<SpinRewards> spinRewards;

private:
    AdNetwork* network() const;
    void showHouseBanner();
    void loadHouseInter();
    void loadVideo();
    void loadHouseVideo();
    void handle(const AdEvent& event);
    /// A house ad the player pressed: to where it leads (AdEvent::leadsTo).
    void followHouseAd(const std::string& leadsTo);
    /// Draws the eye to the shown object of that name, what a followed ad advertised.
    void pointAt(const std::string& objectName);
    void applyReward();
    /// In a machine scene (one with a registry): an interstitial is loaded once the scene
    /// has been open for 200 s of real time.
    Routine loadInterAfterLongVisit();

    bool videoLoading_ = false;
    bool videoRewarded_ = false;
    bool videoClosed_ = false;
    AdHandle bannerView_ = 0;
    AdHandle interstitial_ = 0;
    std::string appId_, bannerId_, interId_, videoId_;
};

}  // namespace bv
