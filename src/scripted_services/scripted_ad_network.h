#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/services/ad_network.h"

namespace bv {

/// An ad network that does only what its script says: loads stay pending until `fill` or
/// `fail`, and the ad on screen reports its reward or its closing only on `reward` and
/// `close`. It records every call the game makes into it (queries excepted), by operation
/// name, for tests and the driver's dump. Nothing is drawn.
class ScriptedAdNetwork final : public AdNetwork {
public:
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

    // --- the script ---------------------------------------------------------------------
    /// Complete the pending loads of that kind (every kind when none is named) as loaded.
    void fill(std::optional<AdKind> kind = std::nullopt);
    /// Complete the pending loads of that kind (every kind when none is named) as failed.
    void fail(std::optional<AdKind> kind = std::nullopt);
    /// The video on screen reports its reward (once); nothing else on screen: nothing happens.
    void reward();
    /// The ad on screen reports that it was closed; nothing on screen: nothing happens.
    void close();
    /// The player presses the ad, as on the house ads: the interstitial on screen reports a
    /// click leading where the house interstitial leads, then its closing; with nothing on
    /// screen, the first visible banner reports a click leading where the house banner
    /// leads. A video on screen, or no visible ad: nothing happens.
    void click();

    /// The calls since the previous take, oldest first ("createBanner", "loadInterstitial", ...).
    std::vector<std::string> takeCalls();
    /// Whether calls are noted for takeCalls (on at first): a run that will never read them
    /// again turns it off, so the notes do not grow with every ad the game asks for.
    void noteCalls(bool on) {
        noteCalls_ = on;
        if (!on) calls_.clear();
    }
    /// The kind of full-screen ad on screen, if any.
    [[nodiscard]] std::optional<AdKind> onScreen() const;
    /// A banner that exists, has loaded and is not hidden.
    [[nodiscard]] bool bannerVisible(AdHandle banner) const;
    [[nodiscard]] std::string appId() const { return appId_; }

private:
    enum class LoadState { None, Pending, Loaded };
    struct Ad {
        AdKind kind;
        LoadState load = LoadState::None;
        bool hidden = false;
    };
    void complete(std::optional<AdKind> kind, bool filled);
    void record(const char* call) {
        if (noteCalls_) calls_.emplace_back(call);
    }
    Ad* find(AdHandle handle, AdKind kind);
    [[nodiscard]] const Ad* find(AdHandle handle, AdKind kind) const;

    std::map<AdHandle, Ad> ads_;  ///< banners and interstitials
    LoadState video_ = LoadState::None;
    AdHandle next_ = 1;
    struct Screen {
        AdKind kind;
        AdHandle ad;
        bool rewarded = false;
    };
    std::optional<Screen> screen_;
    std::vector<AdEvent> events_;
    std::vector<std::string> calls_;
    bool noteCalls_ = true;
    std::string appId_;
};

}  // namespace bv
