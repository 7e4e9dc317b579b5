/*
 * Runs ad loads, shows and rewards against the world's real time, keeping the state in plain
 * records and queueing what happens as events until takeEvents hands them out. Asking for a load
 * only sets a due time; refresh settles it once that time has come, then builds or updates the
 * pictures from the state. Presses come back through click and closeScreen, which work on the same
 * records. One slot, screen_, serves both interstitials and the video, so a second full-screen ad
 * cannot start until closeScreen has emptied it.
 */
#include "local_services/house_ad_network.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/world.h"

namespace bv {

namespace {

// Rounds up, so 14.2 seconds left reads "15 s" and 0.3 reads "1 s"; a zero is never shown, because
// at zero the text switches to the reward message.
std::string rewardText(double secondsLeft) {
    if (secondsLeft <= 0) return "Reward earned! Close the video to collect it.";
    return "Reward in " + std::to_string(static_cast<long long>(std::ceil(secondsLeft))) + " s";
}

}  // namespace

HouseAdNetwork::HouseAdNetwork(World& world, HouseAdSettings settings)
    : world_(world), settings_(settings), chance_(settings.seed), root_(world, "houseAds", [this] { refresh(); }) {
    // Clamped here so that settle can compare a draw with the rate directly and a load can never
    // be due before it was started.
    settings_.failureRate = std::clamp(settings_.failureRate, 0.0, 1.0);
    settings_.fillSeconds = std::max(0.0, settings_.fillSeconds);
    // An ad on screen is another application's screen: the back key closes it, as its close
    // button does, and never reaches the game underneath.
    root_.takeBackKey([this] {
        if (!screen_) return false;
        closeScreen();
        return true;
    });
}

HouseAdNetwork::~HouseAdNetwork() = default;

double HouseAdNetwork::now() const { return world_.realTime(); }

void HouseAdNetwork::initialize(const std::string&) {}

// Starting again drops an ad that was already loaded and restarts the wait: with fillSeconds 2, a
// call at time 10 makes the load due at 12, and another at 11 moves that to 13.
void HouseAdNetwork::startLoad(Load& load) {
    load.pending = true;
    load.loaded = false;
    load.due = now() + settings_.fillSeconds;
}

// Uses one draw per completed load, so the outcomes for a seed depend on the order in which loads
// are settled.
bool HouseAdNetwork::settle(Load& load, AdKind kind, AdHandle ad) {
    if (!load.pending || now() < load.due) return false;
    load.pending = false;
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    // The draw lies in [0, 1) and the comparison is strict, so a rate of 0 never fails and a rate
    // of 1 always does.
    load.loaded = !(draw(chance_) < settings_.failureRate);
    if (load.loaded) events_.push_back({kind, AdEvent::Type::Loaded, ad, "", ""});
    else events_.push_back({kind, AdEvent::Type::FailedToLoad, ad, "no house ad to show", ""});
    return true;
}

// --- banner ------------------------------------------------------------------------------

AdHandle HouseAdNetwork::createBanner(const std::string&) {
    // Banners and interstitials take handles from the same counter, which starts at 1; 0 stays
    // free for the video and for the interstitial's picture in click.
    banners_[next_] = Banner{};
    return next_++;
}
void HouseAdNetwork::loadBanner(AdHandle banner) {
    if (auto it = banners_.find(banner); it != banners_.end()) startLoad(it->second.load);
    refresh();
}
void HouseAdNetwork::hideBanner(AdHandle banner) {
    if (auto it = banners_.find(banner); it != banners_.end()) it->second.hidden = true;
    refresh();
}
void HouseAdNetwork::showBanner(AdHandle banner) {
    if (auto it = banners_.find(banner); it != banners_.end()) it->second.hidden = false;
    refresh();
}
void HouseAdNetwork::destroyBanner(AdHandle banner) {
    auto it = banners_.find(banner);
    if (it == banners_.end()) return;
    if (auto* v = it->second.view.get()) world_.destroy(*v);
    banners_.erase(it);
}

// --- interstitial ------------------------------------------------------------------------

AdHandle HouseAdNetwork::createInterstitial(const std::string&) {
    interstitials_[next_] = Interstitial{};
    return next_++;
}
void HouseAdNetwork::loadInterstitial(AdHandle interstitial) {
    // No refresh here: the load is picked up by a later one, at the latest when the game takes its
    // events.
    if (auto it = interstitials_.find(interstitial); it != interstitials_.end()) startLoad(it->second.load);
}
bool HouseAdNetwork::isInterstitialLoaded(AdHandle interstitial) const {
    auto it = interstitials_.find(interstitial);
    if (it == interstitials_.end()) return false;
    return it->second.load.loaded;
}
void HouseAdNetwork::showInterstitial(AdHandle interstitial) {
    auto it = interstitials_.find(interstitial);
    if (it == interstitials_.end() || !it->second.load.loaded || screen_) return;
    it->second.load.loaded = false;  // each load shows once
    // Set before showScreenView, which reads the kind from it to choose the template.
    screen_ = Screen{AdKind::Interstitial, interstitial, now(), false, {}};
    showScreenView();
}
void HouseAdNetwork::destroyInterstitial(AdHandle interstitial) {
    auto it = interstitials_.find(interstitial);
    if (it == interstitials_.end()) return;
    // The entry of an interstitial still on screen is only marked; closeScreen erases it after
    // queueing the Closed event.
    if (screen_ && screen_->kind == AdKind::Interstitial && screen_->ad == interstitial) it->second.released = true;
    else interstitials_.erase(it);
}

// --- video -------------------------------------------------------------------------------

void HouseAdNetwork::loadVideo(const std::string&) { startLoad(video_); }
bool HouseAdNetwork::isVideoLoaded() const { return video_.loaded; }
void HouseAdNetwork::showVideo() {
    if (!video_.loaded || screen_) return;
    video_.loaded = false;
    screen_ = Screen{AdKind::Video, 0, now(), false, {}};
    showScreenView();
}

std::vector<AdEvent> HouseAdNetwork::takeEvents() {
    // Settles first, so a load or reward that has just come due is in the list returned now.
    refresh();
    return std::exchange(events_, {});
}

// --- pictures ----------------------------------------------------------------------------

void HouseAdNetwork::bindClose(GameObject& view, const char* buttonName) {
    GameObject* close = view.findDescendant(buttonName);
    if (!close || !close->button()) return;
    close->button()->onClick.push_back(root_.guard([this] { closeScreen(); }));
}

void HouseAdNetwork::bindClick(GameObject& button, AdHandle banner) {
    if (!button.button()) return;
    button.button()->onClick.push_back(root_.guard([this, banner] { click(banner); }));
}

void HouseAdNetwork::showScreenView() {
    // refresh calls this each time while an ad is up; it builds only when the view is empty, and
    // startedAt is untouched, so a rebuilt video carries on with its countdown.
    if (!screen_ || screen_->view) return;
    const bool video = screen_->kind == AdKind::Video;
    GameObject& v = world_.instantiate(video ? "houseVideo" : "houseInterstitial", root_.get());
    bindClose(v, video ? "houseVideoClose" : "houseInterstitialClose");
    if (!video)
        if (GameObject* art = v.findDescendant("houseInterstitialArt")) bindClick(*art, 0);
    screen_->view = &v;
}

void HouseAdNetwork::click(AdHandle banner) {
    if (banner == 0) {
        // The video advertises nothing of the game's: a press on it does nothing.
        if (!screen_ || screen_->kind != AdKind::Interstitial) return;
        // Queued before closing, because closeScreen empties screen_; the game therefore sees
        // Clicked, then Closed.
        events_.push_back({AdKind::Interstitial, AdEvent::Type::Clicked, screen_->ad, "", kHouseInterstitialLeadsTo});
        closeScreen();
        return;
    }
    auto it = banners_.find(banner);
    if (it == banners_.end() || !it->second.load.loaded || it->second.hidden) return;
    events_.push_back({AdKind::Banner, AdEvent::Type::Clicked, banner, "", kHouseBannerLeadsTo});
}

void HouseAdNetwork::closeScreen() {
    if (!screen_) return;
    // A video closed before refresh has noted its reward gives Closed with no Rewarded event.
    events_.push_back({screen_->kind, AdEvent::Type::Closed, screen_->ad, "", ""});
    if (auto* v = screen_->view.get()) world_.destroy(*v);
    if (screen_->kind == AdKind::Interstitial) {
        auto it = interstitials_.find(screen_->ad);
        if (it != interstitials_.end() && it->second.released) interstitials_.erase(it);
    }
    screen_.reset();
}

void HouseAdNetwork::refresh() {
    // Building a picture may run scene code; never refresh inside a refresh.
    if (refreshing_) return;
    refreshing_ = true;
    // Loads are settled before any picture is touched, so a banner that fills now appears in this
    // same pass.
    for (auto& [h, b] : banners_) settle(b.load, AdKind::Banner, h);
    for (auto& [h, i] : interstitials_) settle(i.load, AdKind::Interstitial, h);
    settle(video_, AdKind::Video, 0);

    for (auto& [h, b] : banners_) {
        if (!b.load.loaded) continue;
        if (!b.view) {
            b.view = &world_.instantiate("houseBanner", root_.get());
            bindClick(*b.view.get(), h);
        }
        // Equal values mean the object's state is the opposite of what is wanted, so setActive is
        // called only on a change.
        if (auto* v = b.view.get(); v && v->activeSelf() == b.hidden) v->setActive(!b.hidden);
    }
    if (screen_) {
        showScreenView();
        if (screen_->kind == AdKind::Video) {
            const double left = settings_.videoSeconds - (now() - screen_->startedAt);
            // The rewarded flag keeps this to one event, although the video stays up and left
            // stays below zero until it is closed.
            if (left <= 0 && !screen_->rewarded) {
                screen_->rewarded = true;
                events_.push_back({AdKind::Video, AdEvent::Type::Rewarded, 0, "", ""});
            }
            if (auto* v = screen_->view.get()) {
                // With videoSeconds 15 and 6 seconds played, left is 9, the text reads "Reward in
                // 9 s" and the bar is filled to 1 - 9/15 = 0.4.
                if (auto* t = v->findDescendant("houseVideoCountdown"); t && t->text()) t->text()->text = rewardText(left);
                // The progress line grows from empty to full as the countdown runs out.
                const double played = settings_.videoSeconds > 0 ? 1 - left / settings_.videoSeconds : 1;
                if (auto* bar = v->findDescendant("houseVideoProgress"); bar && bar->image())
                    bar->image()->fillAmount = static_cast<float>(std::clamp(played, 0.0, 1.0));
            }
        }
    }
    refreshing_ = false;
}

}  // namespace bv
