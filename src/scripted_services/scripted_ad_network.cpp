/*
 * Plays an ad network in memory: the game's calls change the state of ads, and the script's calls
 * turn that state into events. A load marks a banner, an interstitial or the single video as
 * pending, and fill or fail settles it and queues the answer. Showing a loaded interstitial or
 * video moves it into the one full-screen slot, which stays taken until close, or a click on an
 * interstitial, empties it. Events wait in one queue, oldest first, until takeEvents drains it.
 */
#include "scripted_services/scripted_ad_network.h"

#include <utility>

#include "local_services/house_ad_network.h"

namespace bv {

void ScriptedAdNetwork::initialize(const std::string& appId) {
    record("initialize");
    appId_ = appId;
}

// The kind must match as well as the handle, so an interstitial's handle passed to a banner call
// finds null and the call changes nothing beyond its record.
ScriptedAdNetwork::Ad* ScriptedAdNetwork::find(AdHandle handle, AdKind kind) {
    auto it = ads_.find(handle);
    return it != ads_.end() && it->second.kind == kind ? &it->second : nullptr;
}
const ScriptedAdNetwork::Ad* ScriptedAdNetwork::find(AdHandle handle, AdKind kind) const {
    auto it = ads_.find(handle);
    return it != ads_.end() && it->second.kind == kind ? &it->second : nullptr;
}

AdHandle ScriptedAdNetwork::createBanner(const std::string&) {
    record("createBanner");
    // Handles count up from 1 and a destroyed ad's number is not given out again, so a stale
    // handle cannot reach a newer ad. 0 stays free for the video's events.
    ads_[next_] = Ad{AdKind::Banner};
    return next_++;
}
void ScriptedAdNetwork::loadBanner(AdHandle banner) {
    record("loadBanner");
    // Loading a banner again takes it back to pending, so bannerVisible is false until the next
    // fill; the hidden flag is left as it was.
    if (Ad* a = find(banner, AdKind::Banner)) a->load = LoadState::Pending;
}
void ScriptedAdNetwork::hideBanner(AdHandle banner) {
    record("hideBanner");
    if (Ad* a = find(banner, AdKind::Banner)) a->hidden = true;
}
void ScriptedAdNetwork::showBanner(AdHandle banner) {
    record("showBanner");
    if (Ad* a = find(banner, AdKind::Banner)) a->hidden = false;
}
void ScriptedAdNetwork::destroyBanner(AdHandle banner) {
    record("destroyBanner");
    if (find(banner, AdKind::Banner)) ads_.erase(banner);
}
bool ScriptedAdNetwork::bannerVisible(AdHandle banner) const {
    const Ad* a = find(banner, AdKind::Banner);
    return a && a->load == LoadState::Loaded && !a->hidden;
}

AdHandle ScriptedAdNetwork::createInterstitial(const std::string&) {
    record("createInterstitial");
    ads_[next_] = Ad{AdKind::Interstitial};
    return next_++;
}
void ScriptedAdNetwork::loadInterstitial(AdHandle interstitial) {
    record("loadInterstitial");
    if (Ad* a = find(interstitial, AdKind::Interstitial)) a->load = LoadState::Pending;
}
bool ScriptedAdNetwork::isInterstitialLoaded(AdHandle interstitial) const {
    const Ad* a = find(interstitial, AdKind::Interstitial);
    return a && a->load == LoadState::Loaded;
}
void ScriptedAdNetwork::showInterstitial(AdHandle interstitial) {
    record("showInterstitial");
    Ad* a = find(interstitial, AdKind::Interstitial);
    // A refused show leaves before the load is spent, so an interstitial turned away because
    // another ad is on screen stays loaded for a later try.
    if (!a || a->load != LoadState::Loaded || screen_) return;
    a->load = LoadState::None;  // each load shows once
    screen_ = Screen{AdKind::Interstitial, interstitial};
}
void ScriptedAdNetwork::destroyInterstitial(AdHandle interstitial) {
    record("destroyInterstitial");
    if (find(interstitial, AdKind::Interstitial)) ads_.erase(interstitial);
}

void ScriptedAdNetwork::loadVideo(const std::string&) {
    record("loadVideo");
    video_ = LoadState::Pending;
}
bool ScriptedAdNetwork::isVideoLoaded() const { return video_ == LoadState::Loaded; }
void ScriptedAdNetwork::showVideo() {
    record("showVideo");
    if (video_ != LoadState::Loaded || screen_) return;
    video_ = LoadState::None;
    screen_ = Screen{AdKind::Video, 0};
}

// Hands over the whole queue and leaves an empty one, so an event is delivered once.
std::vector<AdEvent> ScriptedAdNetwork::takeEvents() { return std::exchange(events_, {}); }

// Settles pending ads in handle order, then the video. With banner 1 loaded and interstitial 2 and
// the video pending, fill() queues Loaded for 2, then for the video with handle 0; a second fill()
// queues nothing.
void ScriptedAdNetwork::complete(std::optional<AdKind> kind, bool filled) {
    const auto type = filled ? AdEvent::Type::Loaded : AdEvent::Type::FailedToLoad;
    const std::string reason = filled ? "" : "no fill";
    for (auto& [handle, ad] : ads_) {
        if (ad.load != LoadState::Pending || (kind && *kind != ad.kind)) continue;
        ad.load = filled ? LoadState::Loaded : LoadState::None;
        events_.push_back({ad.kind, type, handle, reason, ""});
    }
    if (video_ == LoadState::Pending && (!kind || *kind == AdKind::Video)) {
        video_ = filled ? LoadState::Loaded : LoadState::None;
        events_.push_back({AdKind::Video, type, 0, reason, ""});
    }
}
void ScriptedAdNetwork::fill(std::optional<AdKind> kind) { complete(kind, true); }
void ScriptedAdNetwork::fail(std::optional<AdKind> kind) { complete(kind, false); }

void ScriptedAdNetwork::reward() {
    // The rewarded flag lives in the screen slot, so it starts afresh with the next video shown.
    if (!screen_ || screen_->kind != AdKind::Video || screen_->rewarded) return;
    screen_->rewarded = true;
    events_.push_back({AdKind::Video, AdEvent::Type::Rewarded, 0, "", ""});
}
void ScriptedAdNetwork::close() {
    if (!screen_) return;
    events_.push_back({screen_->kind, AdEvent::Type::Closed, screen_->ad, "", ""});
    screen_.reset();
}

void ScriptedAdNetwork::click() {
    // A full-screen ad takes the press even when nothing comes of it: a video returns here, so no
    // banner is clicked beneath it.
    if (screen_) {
        if (screen_->kind != AdKind::Interstitial) return;
        events_.push_back({AdKind::Interstitial, AdEvent::Type::Clicked, screen_->ad, "", kHouseInterstitialLeadsTo});
        close();
        return;
    }
    // Map order lets the lowest handle, the oldest banner, win when several are visible.
    for (const auto& [handle, ad] : ads_)
        if (ad.kind == AdKind::Banner && bannerVisible(handle)) {
            events_.push_back({AdKind::Banner, AdEvent::Type::Clicked, handle, "", kHouseBannerLeadsTo});
            return;
        }
}

std::vector<std::string> ScriptedAdNetwork::takeCalls() { return std::exchange(calls_, {}); }
std::optional<AdKind> ScriptedAdNetwork::onScreen() const {
    return screen_ ? std::optional<AdKind>(screen_->kind) : std::nullopt;
}

}  // namespace bv
