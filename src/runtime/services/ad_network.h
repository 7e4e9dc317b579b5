#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bv {

/// The three kinds of ad an ad network serves.
enum class AdKind : std::uint8_t { Banner, Interstitial, Video };

/// A banner or interstitial made by the network; 0 is no ad. The rewarded video is one
/// object per network and has no handle.
using AdHandle = std::uint64_t;

/// Something the network reports about an ad. Events are queued by the network and taken
/// by the game on its main thread between frames (`AdNetwork::takeEvents`).
struct AdEvent {
    /// Clicked: the player pressed the ad itself (not its close button).
    enum class Type : std::uint8_t { Loaded, FailedToLoad, Closed, Rewarded, Clicked };
    AdKind kind = AdKind::Banner;
    Type type = Type::Loaded;
    AdHandle ad = 0;      ///< the banner or interstitial concerned; 0 for the video
    std::string reason;   ///< why a load failed
    /// Clicked, for an ad of the game's own: where in the game it leads, "SCENE" or
    /// "SCENE/OBJECT" (the object it advertises there); empty for another's ad.
    std::string leadsTo;
};

/// An ad network: banners at the bottom of the screen, interstitials shown full screen, and
/// one rewarded video. Loads complete later; their outcome, the closing of a full-screen ad
/// and the reward of a video arrive as events. A call naming a handle the network does not
/// know (never made, or destroyed) does nothing.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    /// Start the network for the game's application identifier (again: harmless).
    virtual void initialize(const std::string& appId) = 0;

    // --- banner (one standard size, at the bottom of the screen) ------------------------
    virtual AdHandle createBanner(const std::string& unitId) = 0;
    /// Request the banner's content; shown once it has loaded unless hidden.
    virtual void loadBanner(AdHandle banner) = 0;
    virtual void hideBanner(AdHandle banner) = 0;
    virtual void showBanner(AdHandle banner) = 0;
    virtual void destroyBanner(AdHandle banner) = 0;

    // --- interstitial -------------------------------------------------------------------
    virtual AdHandle createInterstitial(const std::string& unitId) = 0;
    virtual void loadInterstitial(AdHandle interstitial) = 0;
    [[nodiscard]] virtual bool isInterstitialLoaded(AdHandle interstitial) const = 0;
    /// Show a loaded interstitial full screen; it reports Closed when the player closes it.
    /// Each load shows once.
    virtual void showInterstitial(AdHandle interstitial) = 0;
    /// Release the interstitial (one on screen goes when it is closed).
    virtual void destroyInterstitial(AdHandle interstitial) = 0;

    // --- rewarded video (a single object) -----------------------------------------------
    virtual void loadVideo(const std::string& unitId) = 0;
    [[nodiscard]] virtual bool isVideoLoaded() const = 0;
    /// Show the loaded video full screen. Watched to the end it reports Rewarded, then
    /// Closed when the player closes it; closed early it reports Closed only.
    virtual void showVideo() = 0;

    /// The events since the previous call, oldest first. Main thread only.
    virtual std::vector<AdEvent> takeEvents() = 0;
};

}  // namespace bv
