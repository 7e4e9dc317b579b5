#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "runtime/refs.h"
#include "local_services/overlay_root.h"
#include "runtime/services/ad_network.h"

namespace bv {

class World;

/// Where the house ads lead when pressed: they advertise the game's own hourly bonus (the
/// banner) and its other machines (the interstitial), both in the lobby.
inline constexpr const char* kHouseBannerLeadsTo = "lobby/hourlyBonus";
inline constexpr const char* kHouseInterstitialLeadsTo = "lobby";

/// How the house ads behave.
struct HouseAdSettings {
    double fillSeconds = 2;      ///< real seconds a load takes
    double failureRate = 0.1;    ///< share of loads that fail, 0 to 1
    double videoSeconds = 15;    ///< real seconds a video runs before it rewards
    std::uint64_t seed = 1;      ///< of the network's own chance (never the game's)
};

/// The ad network that works without a network: its own ads, drawn as scene objects by the
/// game's renderer. A load completes after `fillSeconds` of real time, failing at
/// `failureRate`. The banner (template "houseBanner") sits at the bottom of the screen; an
/// interstitial ("houseInterstitial") covers the screen until its close button is pressed;
/// a video ("houseVideo") covers the screen with a countdown, reports its reward when the
/// countdown ends and its closing when the close button is pressed. A press on the banner
/// or on the interstitial's picture reports a click that leads where the ad points
/// (kHouseBannerLeadsTo, kHouseInterstitialLeadsTo); the pressed interstitial then closes,
/// as one that takes the player elsewhere does.
///
/// The ads' state lives here; the scene objects are only its picture. They hang under a root
/// object "houseAds" that the network adds to the current scene when it needs one (again
/// after a scene change); that root's component refreshes the network every frame, so loads
/// complete and the countdown runs in any scene that shows an ad. Events are queued and
/// taken by the game between its own steps.
class HouseAdNetwork final : public AdNetwork {
public:
    HouseAdNetwork(World& world, HouseAdSettings settings);
    ~HouseAdNetwork() override;
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

    void initialize(const std::string& appId) override;
    AdHandle createBanner(const std::string& unitId) override;
    void loadBanner(AdHandle banner) override;
    void hideBanner(AdHandle banner) override;
    void showBanner(AdHandle banner) override;
    void destroyBanner(AdHandle banner) override;
    AdHandle createInterstitial(const std::string& unitId) override;
    void loadInterstitial(AdHandle interstitial) override;
    [[nodiscard]] bool isInterstitialLoaded(AdHandle interstitial) const override;
    void showInterstitial(AdHandle interstitial) override;
    void destroyInterstitial(AdHandle interstitial) override;
    void loadVideo(const std::string& unitId) override;
    [[nodiscard]] bool isVideoLoaded() const override;
    void showVideo() override;
    std::vector<AdEvent> takeEvents() override;

    /// Complete due loads, run the video's countdown and bring the scene objects in line.
    void refresh();
    /// The close button of the ad on screen.
    void closeScreen();
    /// A press on the banner `banner`, or with 0 on the picture of the interstitial on screen.
    void click(AdHandle banner = 0);

    /// The root object of the current scene's ad pictures; null until one is needed.
    [[nodiscard]] GameObject* root() const { return root_.existing(); }

private:
    struct Load {
        bool pending = false;
        bool loaded = false;
        double due = 0;
    };
    struct Banner {
        Load load;
        bool hidden = false;
        ObjectRef view;
    };
    struct Interstitial {
        Load load;
        bool released = false;  ///< destroyed while on screen: goes when closed
    };
    struct Screen {
        AdKind kind;
        AdHandle ad;
        double startedAt;
        bool rewarded = false;
        ObjectRef view;
    };

    void startLoad(Load& load);
    /// Complete a due load; true when it has just completed.
    bool settle(Load& load, AdKind kind, AdHandle ad);
    void showScreenView();
    void bindClose(GameObject& view, const char* buttonName);
    void bindClick(GameObject& button, AdHandle banner);
    [[nodiscard]] double now() const;

    World& world_;
    HouseAdSettings settings_;
    std::mt19937_64 chance_;
    std::map<AdHandle, Banner> banners_;
    std::map<AdHandle, Interstitial> interstitials_;
    Load video_;
    std::optional<Screen> screen_;
    AdHandle next_ = 1;
    std::vector<AdEvent> events_;
    bool refreshing_ = false;
    OverlayRoot root_;  // last: goes first, while the rest still stands
};

}  // namespace bv
