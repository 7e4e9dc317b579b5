/*
 * Wraps another ad network so that the game learns of an ad only when its event is let through.
 * letThrough queues events for takeEvents and notes what has loaded; loads, shows and destructions
 * go on to the inner network after clearing that note.
 */
#include "app/held_ad_network.h"

namespace bv {

void HeldAdNetwork::letThrough(const AdEvent& event) {
    if (event.type == AdEvent::Type::Loaded) {
        if (event.kind == AdKind::Interstitial) loadedInterstitials_.insert(event.ad);
        if (event.kind == AdKind::Video) videoLoaded_ = true;
    }
    passed_.push_back(event);
}

std::vector<AdEvent> HeldAdNetwork::takeEvents() {
    std::vector<AdEvent> out;
    // The swap leaves the queue empty, so each event is handed out once, in the order it was let
    // through.
    out.swap(passed_);
    return out;
}

// A new load, a show or a destruction ends what an earlier Loaded event said.
void HeldAdNetwork::loadInterstitial(AdHandle interstitial) {
    loadedInterstitials_.erase(interstitial);
    inner_->loadInterstitial(interstitial);
}

bool HeldAdNetwork::isInterstitialLoaded(AdHandle interstitial) const {
    // Both must agree: an ad the inner network has ready stays hidden until its Loaded event
    // passes, and one it no longer holds is not offered.
    return loadedInterstitials_.contains(interstitial) && inner_->isInterstitialLoaded(interstitial);
}

void HeldAdNetwork::showInterstitial(AdHandle interstitial) {
    loadedInterstitials_.erase(interstitial);
    inner_->showInterstitial(interstitial);
}

void HeldAdNetwork::destroyInterstitial(AdHandle interstitial) {
    loadedInterstitials_.erase(interstitial);
    inner_->destroyInterstitial(interstitial);
}

void HeldAdNetwork::loadVideo(const std::string& unitId) {
    videoLoaded_ = false;
    inner_->loadVideo(unitId);
}

void HeldAdNetwork::showVideo() {
    videoLoaded_ = false;
    inner_->showVideo();
}

std::string adLine(const AdEvent& event) {
    const char* kind = event.kind == AdKind::Banner ? "banner" : event.kind == AdKind::Interstitial ? "interstitial" : "video";
    switch (event.type) {
        case AdEvent::Type::Loaded: return std::string("ad fill ") + kind;
        case AdEvent::Type::FailedToLoad: return std::string("ad fail ") + kind;
        case AdEvent::Type::Rewarded: return "ad reward";
        case AdEvent::Type::Closed: return "ad close";
    }
    return "ad close";
}

}  // namespace bv
