/*
 * Turns a gained level into a popup and a payment. A level-up is decided once into a Gain, either
 * by whoever opens the popup (through show) or by start, and that one record feeds the texts, the
 * layout and the payment. The reward is owed in the store before anything is shown; a button press
 * then pays it, or onDestroy does if the object goes first. The paid_ flag keeps these paths from
 * paying twice.
 */
#include "progression/level_up_pop.h"

#include <climits>
#include <optional>

#include "player/balance.h"
#include "player/bet_ladder_store.h"
#include "player/number_format.h"
#include "player/player_keys.h"
#include "progression/level_info.h"
#include "progression/machine_unlocks.h"
#include "runtime/object_edits.h"
#include "runtime/scene_fields.h"
#include "runtime/world.h"
#include "services/ad_manager.h"

namespace bv {

namespace {

void place(const ObjectRef& ref, float x, float y) {
    if (auto* o = ref.get()) o->transform().localPosition = {x, y, 0};
}

/// "COSMOS IS OPEN IN THE LOBBY" for the machines `level` opens; empty when it opens none.
std::string openedText(World& world, int level) {
    std::string names;
    const auto opened = MachineUnlocks::of(world).openedAt(level);
    // The separator goes before each name: none before the first, " AND " before the last, a comma
    // otherwise, so three machines read "A, B AND C" and two read "A AND B".
    for (std::size_t i = 0; i < opened.size(); ++i)
        names += (i == 0 ? "" : i + 1 == opened.size() ? " AND " : ", ") + opened[i]->name;
    if (names.empty()) return {};
    return names + (opened.size() == 1 ? " IS" : " ARE") + " OPEN IN THE LOBBY";
}

}  // namespace

void LevelUpPop::configure(const SceneFields& fields) {
    thanksBtn_ = fields.object("thanksBtn");
    levelText_ = fields.object("levelText");
    scoreText_ = fields.object("scoreText");
    maxBet_ = fields.object("maxBet");
    after10_ = fields.object("after10");
    before10_ = fields.object("before10");
    sound_ = fields.object("sound");
    opened_ = fields.object("opened");
}

Component::Operation LevelUpPop::operation(std::string_view name) {
    if (name == "collectWin") return [this](const std::string&) { collectWin(); };
    if (name == "watchVideoForMaxBet") return [this](const std::string&) { watchVideoForMaxBet(); };
    return {};
}

int LevelUpPop::storedReward() const {
    const int level = world().store().getInt(keys::kLevelNumber);
    // Comparing with the quotient first keeps the product from overflowing; a level too high for
    // an int reward gets INT_MAX.
    return level > INT_MAX / LevelInfo::kRewardPerLevel ? INT_MAX : level * LevelInfo::kRewardPerLevel;
}

LevelUpPop::Gain LevelUpPop::decide(World& world) {
    SettingsStore& store = world.store();
    Gain gain;
    store.transaction([&] {
        gain.level = store.getInt(keys::kLevelNumber);
        gain.reward = gain.level > INT_MAX / LevelInfo::kRewardPerLevel ? INT_MAX : gain.level * LevelInfo::kRewardPerLevel;
        gain.owed = oweWin(store, "level", gain.reward);
        gain.tenMillion = store.getString(keys::kTenMillion, keyText::kFalse) == keyText::kTrue;
        // Ends only the lambda: the reward stays owed, and raisedTo stays empty.
        if (!gain.tenMillion) return;
        gain.raisedTo = StoredLadder::of(world).raise(kLadderRaise);
        if (!gain.raisedTo) world.log().error("no bet ladder to raise at the level-up");
    });
    return gain;
}

void LevelUpPop::start() {
    if (auto* s = sound_.get()) world().playSound(*s);
    // A popup its meter did not open decides its gain now.
    if (!gain_) gain_ = decide(world());
    setText(levelText_, std::to_string(gain_->level));
    setText(scoreText_, formatN0(gain_->reward));
    setText(opened_, openedText(world(), gain_->level));

    // Both layouts share the same text objects, so each branch sets the positions as well as which
    // group is shown.
    if (!gain_->tenMillion) {
        setShown(after10_, false);
        setShown(before10_, true);
        place(levelText_, 0, 223);
        place(scoreText_, 0, -157);
        place(opened_, 0, 80);
        return;
    }
    setShown(after10_, true);
    setShown(before10_, false);
    place(levelText_, 0, 565);
    place(scoreText_, 0, 302);
    place(opened_, 0, -130);
    // With no ladder the ten-million layout stays, but the top bet's text is left untouched and
    // newMaxBet_ remains 0.
    if (!gain_->raisedTo) return;
    newMaxBet_ = *gain_->raisedTo;
    setText(maxBet_, formatN0(newMaxBet_));
}

void LevelUpPop::findLevelInfo() {
    // The meter below prnt comes first, then one found by name in the whole world. An object
    // without a LevelInfo component leaves lvlInfo empty, which makes pay book the reward
    // directly.
    GameObject* parent = prnt.get();
    GameObject* meter = parent ? parent->child("levelInfo") : nullptr;
    if (!meter) meter = world().find("levelInfo");
    lvlInfo = meter && meter->component<LevelInfo>() ? CompRef<LevelInfo>::onObject(meter) : CompRef<LevelInfo>{};
}

void LevelUpPop::collectWin() {
    if (paid_) return;
    findLevelInfo();
    pay();
}

void LevelUpPop::watchVideoForMaxBet() {
    if (paid_) return;
    // The video is requested before pay, because pay destroys this popup's object. The reward is
    // paid even when no meter or ad manager is found.
    findLevelInfo();
    if (LevelInfo* meter = lvlInfo.get())
        if (bv::AdManager* ads = meter->adManager.get()) ads->videoForMaxBet();
    pay();
}

void LevelUpPop::pay() {
    // Set before the object is destroyed, so that onDestroy finds the reward settled and does not
    // book it again.
    paid_ = true;
    // The reward is the stored level's at the press; owed since the level-up, re-owed if
    // the level moved meanwhile (or if the popup never started).
    const int reward = storedReward();
    OwedWin owed = gain_ ? gain_->owed : OwedWin{};
    if (!gain_ || owed.amount != reward) {
        SettingsStore& store = world().store();
        store.transaction([&] {
            // The old debt is cleared in the same transaction that records the new one, so the
            // store cannot end up holding both or neither. An id of 0 means there is nothing to
            // clear.
            if (owed.id != 0) store.clearOwed(owed.id);
            owed = oweWin(store, "level", reward);
        });
    }
    gain_.reset();
    if (LevelInfo* meter = lvlInfo.get())
        meter->collectOwed(owed);
    else
        payOwed(world().store(), world().log(), owed);  // no meter to count it up
    world().destroy(gameObject());
}

void LevelUpPop::onDestroy() {
    // A level gained but not yet collected when the scene goes still pays its reward.
    if (paid_) return;
    // The amount decided at the level-up is kept here; only a popup that never got a gain owes the
    // stored level's reward now.
    const OwedWin owed = gain_ ? gain_->owed : oweWin(world().store(), "level", storedReward());
    world().log().info("level reward booked on leaving: " + formatN0(owed.amount));
    payOwed(world().store(), world().log(), owed);
}

}  // namespace bv
