/*
 * Plays one ball per panel and records its pay in the store from the drop onwards. setBall places
 * the ball, asks the physics which pocket the fall leads to, then takes the bet and records the
 * debt in one transaction. The real fall later reports its pocket through
 * plinkoCollider::onContact to startCountingWin, which shows the result and rewrites the debt if
 * the pocket differs. collectWinning or onDestroy then pays that debt, and collected_ lets just
 * one of them do so. The bet must not change after the drop, because the debt and the final win
 * both use betAmount.
 */
#include "bonus/plinko.h"

#include <charconv>
#include <cmath>

#include "registry/ui_manager.h"
#include "player/balance.h"
#include "player/count_up.h"
#include "player/number_format.h"
#include "player/player_keys.h"
#include "runtime/object_edits.h"
#include "runtime/scene_fields.h"
#include "runtime/scene_loader.h"
#include "runtime/world.h"
#include "services/ad_manager.h"
#include "services/leaderboard_manager.h"
#include "shell/menu.h"
#include "sound/sound_manager.h"

namespace bv {

namespace {

constexpr std::string_view kPocketPrefix = "winBox";
constexpr std::string_view kPegMark = "col";
/// The ball starts this many whole units (0 to 9) above its drop point, drawn.
constexpr int kDropOffsets = 10;
/// How long a fall is followed to its pocket at the drop.
constexpr double kLongestFall = 60;
/// Who owes the pocket's pay in the store.
constexpr std::string_view kOwedSource = "plinko";

/// A multiplier as its shortest decimal text: 2, 0.5, 1.5.
std::string multiplierText(double m) {
    // Without a precision argument to_chars writes the shortest text that reads back as the same
    // double; to_string serves if that does not fit in the buffer.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, m);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(m);
}

}  // namespace

// --- the panel -------------------------------------------------------------------------------

void Plinko::configure(const SceneFields& f) {
    levelInfo = f.object("levelInfo");
    creditText = f.object("creditText");
    betText = f.object("betText");
    ball = f.object("ball");
    winPop = f.object("winPop");
    multiText = f.object("multiText");
    winPopTitle = f.object("winPopTitle");
    hitSnd = f.object("hitSnd");
}

Component::Operation Plinko::operation(std::string_view name) {
    using Fn = void (Plinko::*)();
    static constexpr std::pair<std::string_view, Fn> kPlain[] = {
        {"betOne", &Plinko::betOne},           {"betMinus", &Plinko::betMinus}, {"collectWinning", &Plinko::collectWinning},
        {"openMenu", &Plinko::openMenu},       {"openLobby", &Plinko::openLobby},
        {"turnOnSound", &Plinko::turnOnSound}, {"turnOffSound", &Plinko::turnOffSound},
    };
    for (auto [n, fn] : kPlain)
        if (n == name) return [this, f = fn](const std::string&) { (this->*f)(); };
    // setBall is outside the table because it takes an argument, the name of an object looked up
    // below this panel.
    if (name == "setBall")
        return [this](const std::string& dropPoint) {
            if (GameObject* point = gameObject().findDescendant(dropPoint)) setBall(*point);
            else world().log().warning("plinko: no drop point named \"" + dropPoint + "\"");
        };
    return {};
}

void Plinko::start() {
    setText(creditText, formatN0(balance()));
    auto& store = world().store();
    plinkoPlayed_ = store.getInt(keys::kPlinkoPlayed, 0) + 1;
    store.setInt(keys::kPlinkoPlayed, plinkoPlayed_);
    // The panel's own sound buttons show the stored switch, as the machine's do.
    const bool soundOn = store.getString(keys::kSoundStatus) == keyText::kOn;
    if (auto* o = gameObject().child("soundOn")) o->setActive(soundOn);
    if (auto* o = gameObject().child("soundOff")) o->setActive(!soundOn);
    // Ads are reached through the registry, so a panel with no uiManager runs without them, here
    // and in collectWinning.
    if (auto* ui = uiManager.get()) adManager_ = CompRef<bv::AdManager>::onObject(ui->adManager);
    if (auto* ads = adManager_.get()) {
        ads->hideBanner();
        ads->loadInter();
    }
}

double Plinko::balance() const { return StoredBalance::of(world()).value(); }

bool Plinko::ballDropped() const {
    const GameObject* b = ball.get();
    return b && b->activeSelf();
}

void Plinko::showBet() {
    betAmount = kBetVal[static_cast<std::size_t>(betId)];
    setText(betText, formatN0(betAmount));
}

void Plinko::betOne() {
    if (ballDropped()) return;
    const auto last = static_cast<int>(kBetVal.size()) - 1;
    // Steps up only to a bet the balance covers, otherwise wraps to the lowest: with 60 credits,
    // 50 is followed by 3, as 60 is below 100.
    if (betId == last) betId = 0;
    else betId = balance() >= kBetVal[static_cast<std::size_t>(betId + 1)] ? betId + 1 : 0;
    showBet();
}

void Plinko::betMinus() {
    if (ballDropped()) return;
    if (betId > 0) {
        --betId;
    } else {
        // From the lowest bet this jumps to the highest one the balance covers: 600 credits give
        // index 5, a bet of 500. Below 3 credits no entry matches and betId stays 0.
        const double b = balance();
        for (int i = static_cast<int>(kBetVal.size()) - 1; i >= 0; --i)
            if (b >= kBetVal[static_cast<std::size_t>(i)]) {
                betId = i;
                break;
            }
    }
    showBet();
}

void Plinko::setBall(GameObject& dropPoint) {
    GameObject* b = ball.get();
    // An active ball means the drop has happened; a second press must not take the bet twice or
    // replace the debt.
    if (!b || b->activeSelf()) return;
    const auto& from = dropPoint.transform().localPosition;
    const int lift = world().random().range(0, kDropOffsets);
    b->transform().localPosition = {from.x, from.y + static_cast<float>(lift), 0};
    b->setActive(true);  // the physics lets it fall from there
    // The forecast follows the ball's placing, which it depends on, and precedes the transaction,
    // which needs its result for the amount owed.
    foreseen_ = foreseePocket(*b);
    SettingsStore& store = world().store();
    double left = 0;
    store.transaction([&] {
        // With a bet of 100, a forecast of 0.5 owes 50, and no pocket owes 100.
        left = StoredBalance::of(world()).debit(betAmount);
        owed_ = oweWin(store, kOwedSource, foreseen_ ? *foreseen_ * betAmount : betAmount);
    });
    if (!foreseen_) world().log().warning("plinko: the ball's fall reaches no pocket; its stake is owed back");
    setText(creditText, formatN0(left));
}

std::optional<double> Plinko::foreseePocket(const GameObject& b) const {
    const auto pocket = world().physics().foresee(
        b,
        [this](const GameObject& o) {
            // Only a pocket that belongs to this panel and has a readable multiplier counts; pegs
            // and another panel's pockets are passed over.
            const auto* c = o.component<plinkoCollider>();
            return c && c->plinko.get() == this && plinkoCollider::pocketMultiplier(o.name()).has_value();
        },
        kLongestFall);
    const GameObject* o = pocket ? world().resolve(*pocket) : nullptr;
    return o ? plinkoCollider::pocketMultiplier(o->name()) : std::nullopt;
}

void Plinko::startCountingWin(double amt) {
    // An exact comparison works because both values come from pocketMultiplier reading a name, so
    // the same pocket gives the same double.
    if (!owed_ || !foreseen_ || *foreseen_ != amt) {
        if (foreseen_) world().log().warning("plinko: the ball reached " + multiplierText(amt) + "X, not the foreseen " +
                                             multiplierText(*foreseen_) + "X");
        SettingsStore& store = world().store();
        store.transaction([&] {
            // The old debt goes and the new one comes in together, so the store is not left
            // holding both or neither.
            if (owed_) store.clearOwed(owed_->id);
            owed_ = oweWin(store, kOwedSource, amt * betAmount);
        });
        foreseen_ = amt;
    }
    multiplier_ = amt;
    reached_ = true;
    setShown(winPop, true);
    setText(multiText, multiplierText(amt) + "X");
    setText(winPopTitle, resultTitle(amt));
}

const char* Plinko::resultTitle(double multiplier) { return multiplier > 1 ? "YOU WIN" : "YOU GET BACK"; }

void Plinko::collectWinning() {
    // One payment per panel, even when two presses reach the button before it goes.
    if (collected_) return;
    // Set before any payment, as destroying the panel below leads to onDestroy, which pays
    // whatever is still owed.
    collected_ = true;
    const double win = multiplier_ * betAmount;
    const OwedWin owed = owed_ ? *owed_ : oweWin(world().store(), kOwedSource, win);
    owed_.reset();
    // With a registry its count-up takes over the debt and shows it; without one the debt is paid
    // straight into the store.
    if (auto* ui = uiManager.get()) ui->collectOwed(owed, win);
    else payOwed(world().store(), world().log(), owed);
    auto* ads = adManager_.get();
    if (ads) ads->showInter();
    world().store().setInt(keys::kPlinkoPlayed, 0);
    plinkoPlayed_ = 0;
    if (ads) ads->unHideBanner();
    world().destroy(gameObject());
}

void Plinko::onDestroy() {
    // Nothing is owed before a drop, and collectWinning has already handed on the debt when
    // collected_ is set.
    if (collected_ || !owed_) return;
    collected_ = true;
    const OwedWin owed = *owed_;
    owed_.reset();
    // The drop decided the pocket: leaving before it is reached, or before collecting,
    // books what it pays (only a fall that reaches no pocket gives the stake back).
    world().log().info(std::string(foreseen_ ? "plinko win booked on leaving: " : "plinko bet returned on leaving: ") +
                       formatN0(owed.amount));
    payOwed(world().store(), world().log(), owed);
}

void Plinko::openMenu() {
    auto* ui = uiManager.get();
    if (!ui || !world().hasTemplate(ui->menu)) return;
    GameObject& page = world().instantiate(ui->menu, gameObject());
    menuPage_ = &page;
    auto* m = page.component<bv::Menu>();
    if (!m) return;
    // The menu gets this panel's own sound buttons only where they exist; otherwise its fields
    // keep what they had.
    if (auto* on = gameObject().child("soundOn")) m->machineSoundOn = on;
    if (auto* off = gameObject().child("soundOff")) m->machineSoundOff = off;
    // A leaderboard controller of the panel's own, else the machine's.
    if (auto* own = gameObject().child("leaderboardManager"))
        m->leaderboardManager = CompRef<bv::LeaderboardManager>::onObject(own);
    else
        m->leaderboardManager = leaderboard;
}

void Plinko::turnOnSound() {
    if (auto* ui = uiManager.get())
        if (auto* s = CompRef<SoundManager>::onObject(ui->soundManager).get()) s->turnOnSound();
    if (auto* o = gameObject().child("soundOn")) o->setActive(true);
    if (auto* o = gameObject().child("soundOff")) o->setActive(false);
}

void Plinko::turnOffSound() {
    if (auto* ui = uiManager.get())
        if (auto* s = CompRef<SoundManager>::onObject(ui->soundManager).get()) s->turnOffSound();
    if (auto* o = gameObject().child("soundOn")) o->setActive(false);
    if (auto* o = gameObject().child("soundOff")) o->setActive(true);
}

void Plinko::playHit() {
    if (auto* source = hitSnd.get()) world().playSound(*source);
}

// --- pegs and pockets ------------------------------------------------------------------------

std::optional<double> plinkoCollider::pocketMultiplier(std::string_view name) {
    if (name.find(kPocketPrefix) == std::string_view::npos || name.size() <= kPocketPrefix.size()) return std::nullopt;
    // The multiplier is what follows the first six characters.
    const std::string_view digits = name.substr(kPocketPrefix.size());
    // from_chars must use all the remaining text: "winBox2" gives 2, while "winBox2x" stops at the
    // x and gives none.
    double v = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(v) || v < 0) return std::nullopt;
    return v;
}

void plinkoCollider::configure(const SceneFields& f) {
    plinko = f.component<bv::Plinko>("plinko");
    const std::string& name = f.self().name();
    // Fails at load, since a misnamed pocket would otherwise be skipped by the forecast and show
    // no result when the ball landed in it.
    if (name.find(kPocketPrefix) != std::string::npos && !pocketMultiplier(name))
        throw SceneError("plinko pocket \"" + name + "\": the name must be winBox followed by its multiplier");
}

void plinkoCollider::onContact(GameObject& other) {
    const std::string& name = gameObject().name();
    bv::Plinko* panel = plinko.get();
    if (!winCollected && name.find(kPocketPrefix) != std::string::npos) {
        if (auto m = pocketMultiplier(name); m && panel) panel->startCountingWin(*m);
        // One contact uses up the pocket, so a ball bouncing in it reports once; the flag is per
        // pocket, not per panel.
        winCollected = true;
    }
    // A peg sounds through its own collider, or through the ball's when it carries none.
    const bool peg = name.find(kPegMark) != std::string::npos ||
                     (other.name().find(kPegMark) != std::string::npos && !other.component<plinkoCollider>());
    // When a peg has its own collider the ball's stays silent, so one touch gives one sound.
    if (peg && panel) panel->playHit();
}

}  // namespace bv
