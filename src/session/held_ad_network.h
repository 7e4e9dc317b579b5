#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/services/ad_network.h"

namespace bv {

/// An ad network in front of another that keeps its events back until they are let through
/// one by one: a recorded window session hands each to the game between frames, in a frame
/// of no time of its own, as a replay's `ad` lines do. Until a load's event is let through,
/// its ad reads as not loaded, as it does on replay.
///
///     for (const AdLine& line : adLines(held.takeReported())) {
///         recorder.line(line.text, true);
///         for (const AdEvent& e : line.events) held.letThrough(e);
///         world.step(0);
///     }
class HeldAdNetwork final : public AdNetwork {
public:
    explicit HeldAdNetwork(std::unique_ptr<AdNetwork> inner) : inner_(std::move(inner)) {}

    /// The events the network behind has reported since the last call, oldest first.
    std::vector<AdEvent> takeReported() { return inner_->takeEvents(); }
    /// Hands one of those events to the game (its next takeEvents).
    void letThrough(const AdEvent& event);

    void initialize(const std::string& appId) override { inner_->initialize(appId); }
    AdHandle createBanner(const std::string& unitId) override { return inner_->createBanner(unitId); }
    void loadBanner(AdHandle banner) override { inner_->loadBanner(banner); }
    void hideBanner(AdHandle banner) override { inner_->hideBanner(banner); }
    void showBanner(AdHandle banner) override { inner_->showBanner(banner); }
    void destroyBanner(AdHandle banner) override { inner_->destroyBanner(banner); }
    AdHandle createInterstitial(const std::string& unitId) override { return inner_->createInterstitial(unitId); }
    void loadInterstitial(AdHandle interstitial) override;
    [[nodiscard]] bool isInterstitialLoaded(AdHandle interstitial) const override;
    void showInterstitial(AdHandle interstitial) override;
    void destroyInterstitial(AdHandle interstitial) override;
    void loadVideo(const std::string& unitId) override;
    [[nodiscard]] bool isVideoLoaded() const override { return videoLoaded_ && inner_->isVideoLoaded(); }
    void showVideo() override;
    std::vector<AdEvent> takeEvents() override;

private:
    std::unique_ptr<AdNetwork> inner_;
    std::vector<AdEvent> passed_;
    std::set<AdHandle> loadedInterstitials_;  ///< whose Loaded event has been let through
    bool videoLoaded_ = false;
};

/// A driver line and the events it gives on replay.
struct AdLine {
    std::string text;
    std::vector<AdEvent> events;
};
/// The driver lines that give these events on replay, in order: "ad fill banner", "ad fail
/// video", "ad reward", "ad close", "ad click" (a click on the interstitial with the closing
/// that follows it, as the scripted network gives both).
std::vector<AdLine> adLines(const std::vector<AdEvent>& events);

}  // namespace bv
