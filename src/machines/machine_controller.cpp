#include "machines/machine_controller.h"

#include <map>

#include "machine_data/bet_ladder_rules.h"
#include "machine_data/machine_data_cache.h"
#include "presentation/reel_strips.h"
#include "machine_data/machine_files.h"
#include "player/balance.h"
#include "player/number_format.h"
#include "player/player_keys.h"
#include "player/start_up_settlement.h"
#include "presentation/reel_light_manager.h"
#include "registry/ui_manager.h"
#include "runtime/object_edits.h"
#include "runtime/object_search.h"
#include "runtime/scene_fields.h"
#include "runtime/scene_loader.h"
#include "runtime/world.h"
#include "services/ad_manager.h"
#include "services/leaderboard_manager.h"
#include "services/spin_rewards.h"
#include "shell/menu.h"
#include "sound/sound_manager.h"

namespace bv {

void registerMachineControllers(ComponentFactories& components, const std::filesystem::path& assetDir) {
    for (const std::string& name : machineNamesIn(assetDir))
        components.add(name, [name] { return std::make_unique<MachineController>(name); });
}

MachineController::MachineController(std::string machineName) : machineName_(std::move(machineName)) {}

MachineController::~MachineController() = default;

// --- scene ---------------------------------------------------------------------------------

void MachineController::configure(const SceneFields& f) {
    try {
        data_ = machineDataFor(machineName_);
    } catch (const MachineDataError& e) {
        throw SceneError(machineName_ + ": the machine's data cannot be used: " + e.what());
    }
    if (f.has("rules"))
        throw SceneError(machineName_ + ": field \"rules\": a machine's rules live in its data file (\"rules\" in " +
                         data_->source + ")");
    rules_ = data_->rules;
    anim = f.texts("anim");
    reelStrips = f.component<bv::ReelStrips>("reelStrips");
    spinRewards = f.component<bv::SpinRewards>("spinRewards");
    uiMgr = f.component<UiManager>("uiMgr");
    coinAnim = f.object("coinAnim");
    reelLightManager = f.component<bv::ReelLightManager>("reelLightManager");
    spinStreak = f.object("spinStreak");
    ratePage = f.object("ratePage");
    lowCreditHint = f.object("lowCreditHint");
    // Creation values.
    betVal = creationLadder(rules_.storedLadder);
    betAmount = betVal.front();
    betId = 0;
    nextOneTime = rules_.oneTimeOffer;
}

void MachineController::start() {
    if (auto* ui = uiMgr.get()) {
        betText = ui->betText;
        creditText = ui->creditText;
        winText = ui->winText;
        reel = ui->reel;
        jackpotLight = ui->jackpotLight;
        fastSpinLight = ui->fastSpinLight;
        spinBtn = ui->spinBtn;
        betMaxBtn = ui->betMaxBtn;
        betOneBtn = ui->betOneBtn;
        betMinusBtn = ui->betMinusBtn;
        animSymbol = ui->animSymbol;
        levelInfo = ui->levelInfo;
        spinWheelGame = ui->spinWheelGame;
        spinWheelPop = ui->spinWheelPop;
        spinStopButton = ui->spinStopButton;
        adManager = CompRef<bv::AdManager>::onObject(ui->adManager);
        timerObj = ui->timerObj;
        soundManager = CompRef<bv::SoundManager>::onObject(ui->soundManager);
        // A count of the registry's (plinko's payout) that ends during a spin leaves the
        // buttons to that spin's own count.
        ui->giveButtonsBackBy([self = CompRef<MachineController>(this)] {
            if (auto* c = self.get()) c->enableBtn();
        });
    }
    showBalance(balance());
    for (auto& light : jackpotLight)
        if (auto* o = light.get(); o && o->image()) o->image()->color.a = 0;
    for (auto& symbol : animSymbol)
        if (auto* o = symbol.get()) o->setActive(false);
    setBetArray();
    if (auto* o = fastSpinLight.get(); o && o->image()) o->image()->color.a = 0;
    if (auto* ads = adManager.get()) ads->RequestBanner();
    showSoundButtons();
    if (auto* rewards = spinRewards.get()) {
        // Coming back to a machine, its label shows a multiplier still pending for it.
        rewards->readsMultiplierBox = data_->tail == WinTail::Common;
        rewards->refreshLabel();
    }
    // What the start-up paid for a spin, ball, prize or reward the last run left in play:
    // shown as this machine's win, with the balance that already holds it.
    if (const double settled = world().kept<StartUpSettlement>().take(); settled > 0) {
        setText(winText, formatN0(settled));
        world().log().info("shown as the win: " + formatN0(settled) + " paid at start-up for play the last run left");
    }
}

void MachineController::showSoundButtons() {
    // The machine's own sound buttons show the stored switch, as the menu's faces do.
    const bool on = world().store().getString(keys::kSoundStatus) == keyText::kOn;
    // Stored text other than kOn counts as off, so one button is shown and its counterpart hidden.
    if (auto* o = gameObject().child("soundOn")) o->setActive(on);
    if (auto* o = gameObject().child("soundOff")) o->setActive(!on);
}

void MachineController::update() {
    // Under an open popup or panel (the settings menu, the rate page, the bonus wheel, plinko)
    // the press is not the machine's: the menu closes itself, the others ignore it.
    if (world().backKeyFor(gameObject())) {
        if (rules_.backKeyRatePage) {
            openRatePage();
        } else if (!rules_.backKeyIgnored) {
            leaveForLobby();  // the back key is the lobby button, without its line
        }
    }
    resumeHeldFreeSpins();
    refreshLowCreditHint();
    if (!spinWheelActive) return;
    if (rules_.wheelEpisodes) {
        if (spinWheelPop.shown() || spinWheelGame.shown()) return;
        spinWheelActive = false;
        if (++totalSpinWheel >= 3) {
            if (auto* ads = adManager.get()) ads->showInter();
            totalSpinWheel = 0;
        }
        world().log().info(std::to_string(totalSpinWheel) + "jjjjj");
    } else if (!spinWheelPop.shown()) {
        spinWheelActive = false;
        if (auto* ads = adManager.get()) ads->showInter();
    }
}

void MachineController::onDisable() { settleOpenCounts(); }

void MachineController::onDestroy() { settleOpenCounts(); }

void MachineController::settleOpenCounts() {
    // A count-up cut short by the scene going away books its whole target now: the player
    // has already seen the win. So does a spin whose reels still turn: its win was decided
    // (and owed) at the press.
    if (decided_) {
        const OwedWin owed = decided_->owed;
        decided_.reset();
        if (owed.amount > 0) world().log().info("spin win booked on leaving: " + formatN0(owed.amount));
        showBalance(payOwed(world().store(), world().log(), owed));
    }
    if (const auto b = winCount.settle(storedBalance())) showBalance(*b);
}

Component::Operation MachineController::operation(std::string_view name) {
    using Fn = void (MachineController::*)();
    static const std::map<std::string_view, Fn> kOps{
        {"openLobby", &MachineController::openLobby},
        {"betMax", &MachineController::betMax},
        {"betOne", &MachineController::betOne},
        {"betMinus", &MachineController::betMinus},
        {"spinButtonPressed", &MachineController::spinButtonPressed},
        {"spinButtonReleased", &MachineController::spinButtonReleased},
        {"spinButtonCancelled", &MachineController::spinButtonCancelled},
        {"spinReel", &MachineController::spinReel},
        {"stopAutoSpin", &MachineController::stopAutoSpin},
        {"openMenu", &MachineController::openMenu},
        {"openRatePage", &MachineController::openRatePage},
    };
    if (auto it = kOps.find(name); it != kOps.end()) {
        const Fn fn = it->second;
        return [this, fn](const std::string&) { (this->*fn)(); };
    }
    if (name == "collectBonusCoin" && rules_.bonusCoin)
        return [this](const std::string& arg) {
            try {
                collectBonusCoin(std::stod(arg));
            } catch (const std::exception&) {
                world().log().error("collectBonusCoin: \"" + arg + "\" is not an amount");
            }
        };
    return {};
}

// --- lobby, menu, rate page ----------------------------------------------------------------

void MachineController::openLobby() {
    if (!rules_.quietLobby) {
        const auto* ads = adManager.get();
        // An empty menuPage adds nothing to the line: ";;;;True" when no menu is open.
        const GameObject* m = menuPage.get();
        world().log().info((m ? m->name() : std::string()) + ";;;;" + (!ads || ads->bannerDealt ? "True" : "False"));
    }
    leaveForLobby();
}

void MachineController::leaveForLobby() {
    auto* ads = adManager.get();
    if (menuPage || (ads && !ads->bannerDealt)) return;
    // The bet of a spin whose reels still turn is taken and its outcome not yet decided:
    // leaving then would lose it. Once the win is decided, leaving books its count.
    if (outcomePending()) {
        world().log().info("the lobby waits for the reels to stop");
        return;
    }
    if (ads) ads->destroyBanner();
    if (world().hasScene("lobby")) world().loadScene("lobby");
    else world().log().warning("there is no lobby scene to go to");
}

void MachineController::openMenu() {
    // Comes before the template check, so automatic spinning stops even when no menu can be
    // opened.
    if (rules_.menuStopsAutoSpin) stopAutoSpin();
    auto* ui = uiMgr.get();
    if (!ui || !world().hasTemplate(ui->menu)) return;
    GameObject& page = world().instantiate(ui->menu, gameObject());
    // Set before the Menu component is looked for, so update and openLobby treat the page as open
    // even if it has no such component.
    menuPage = &page;
    auto* m = findComponentBelow<bv::Menu>(page);
    if (!m) return;
    if (auto* on = gameObject().child("soundOn")) m->machineSoundOn = on;
    if (auto* off = gameObject().child("soundOff")) m->machineSoundOff = off;
    m->leaderboardManager = CompRef<bv::LeaderboardManager>::onObject(gameObject().child("leaderboardManager"));
}

void MachineController::openRatePage() {
    if (auto* page = ratePage.get()) page->setActive(true);
}

// The false says this count belongs to no spin, so its end does not close a spin's cycle.
void MachineController::collectBonusCoin(double amt) { startCountWin(amt, false); }

// --- helpers ---------------------------------------------------------------------------------

StoredBalance& MachineController::storedBalance() const {
    if (!storedBalance_) storedBalance_ = &StoredBalance::of(world());  // lives as long as the world
    return *storedBalance_;
}

double MachineController::balance() const { return storedBalance().value(); }

void MachineController::showBalance(double value) { setText(creditText, formatN0(value)); }

int MachineController::freeSpinsLeft() const {
    const auto* rewards = spinRewards.get();
    return rewards ? rewards->freeSpinsLeft() : 0;
}

bool MachineController::freeSpinDue() const {
    const auto* rewards = spinRewards.get();
    return rewards && rewards->freeSpinsLeft() > 0 && !rewards->doubling();
}

GameObject* MachineController::reelObject(int reelIndex) const {
    // A negative index turns into a huge unsigned number, so the one comparison below rejects both
    // ends: -1 gives null just as reel.size() does.
    const auto i = static_cast<std::size_t>(reelIndex);
    return i < reel.size() ? reel[i].get() : nullptr;
}

}  // namespace bv
