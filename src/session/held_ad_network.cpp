/*
 * Wraps another ad network and splits its events into two stages: what it reports is collected
 * outside, and only what is passed to letThrough reaches the game through takeEvents. The loaded
 * marks follow the let-through events, so an ad reads as loaded only when both the mark and the
 * inner network say so. adLines turns a run of events into the text lines that stand for them.
 */
#include "session/held_ad_network.h"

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
    // The swap empties the queue, so each event is handed out once.
    out.swap(passed_);
    return out;
}

// A new load, a show or a destruction ends what an earlier Loaded event said.
void HeldAdNetwork::loadInterstitial(AdHandle interstitial) {
    loadedInterstitials_.erase(interstitial);
    inner_->loadInterstitial(interstitial);
}

bool HeldAdNetwork::isInterstitialLoaded(AdHandle interstitial) const {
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

std::vector<AdLine> adLines(const std::vector<AdEvent>& events) {
    std::vector<AdLine> out;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const AdEvent& e = events[i];
        const char* kind = e.kind == AdKind::Banner ? "banner" : e.kind == AdKind::Interstitial ? "interstitial" : "video";
        switch (e.type) {
            case AdEvent::Type::Loaded: out.push_back({std::string("ad fill ") + kind, {e}}); break;
            case AdEvent::Type::FailedToLoad: out.push_back({std::string("ad fail ") + kind, {e}}); break;
            case AdEvent::Type::Rewarded: out.push_back({"ad reward", {e}}); break;
            case AdEvent::Type::Closed: out.push_back({"ad close", {e}}); break;
            case AdEvent::Type::Clicked: {
                AdLine line{"ad click", {e}};
                // The next event must exist, be a closing and concern the same ad; a click on a
                // banner or video keeps its line to itself.
                const bool closes = i + 1 < events.size() && events[i + 1].type == AdEvent::Type::Closed &&
                                    events[i + 1].ad == e.ad && e.kind == AdKind::Interstitial;
                // Taking the closing here moves the index past it, so a click and its closing give
                // one line with two events and no separate "ad close".
                if (closes) line.events.push_back(events[++i]);
                out.push_back(std::move(line));
                break;
            }
        }
    }
    return out;
}

}  // namespace bv
