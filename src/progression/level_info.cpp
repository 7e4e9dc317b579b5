#include "progression/level_info.h"

#include <climits>
#include <algorithm>
#include <cmath>
#include <optional>

#include "player/balance.h"
#include "player/count_up.h"
#include "player/number_format.h"
#include "player/player_keys.h"
#include "progression/level_up_pop.h"
#include "progression/machine_unlocks.h"
#include "registry/ui_manager.h"
#include "runtime/object_edits.h"
#include "runtime/scene_fields.h"
#include "runtime/world.h"
#include "services/ad_manager.h"

namespace bv {

namespace {

/// Seconds the bar takes to reach a new counter value.
constexpr double kBarSeconds = 0.3;
/// The top-level object that holds the popups of a meter with no parent.
constexpr std::string_view kLayerName = "levelUpLayer";

}  // namespace

void LevelInfo::configure(const SceneFields& fields) {
    levelText_ = fields.object("levelText");
    levelBar_ = fields.object("levelBar");
    caption_ = fields.object("caption");
    if (auto* c = caption_.get(); c && c->text()) captionText_ = c->text()->text;
    levelUpTemplate_ = fields.text("levelUpTemplate", levelUpTemplate_);
    prnt_ = fields.object("prnt");
    uiMan = fields.component<UiManager>("uiMan");
    adManager = fields.component<bv::AdManager>("adManager");
}

void LevelInfo::start() { updateLevel(0); }

Component::Operation LevelInfo::operation(std::string_view name) {
    if (name == "updateLevel") return [this](const std::string&) { updateLevel(0); };
    if (name == "openLevelUpPop") return [this](const std::string&) { openLevelUpPop(); };
    return {};
}

GameObject& LevelInfo::parentObject() {
    if (auto* p = prnt_.get()) return *p;
    if (auto* p = gameObject().parent()) return *p;
    for (auto& root : world().roots())
        if (root->name() == kLayerName && !root->pendingDestroy()) return *root;
    GameObject& layer = world().createRoot(std::string(kLayerName));
    layer.transform().size = {1080, 1920};
    return layer;
}

GameObject* LevelInfo::besideMeter(std::string_view name) const {
    if (auto* p = prnt_.get()) return p->child(name);
    if (auto* p = gameObject().parent()) return p->child(name);
    for (auto& root : world().roots())
        if (root->name() == name) return root.get();
    return nullptr;
}

void LevelInfo::updateLevel(int /*diamond*/) {
    SettingsStore& store = world().store();
    int counter = 0;
    store.transaction([&] {
        const int stored = store.getInt(keys::kDiamond);
        // A stored -1 advances to 1, as every reader expects the counter to start there.
        counter = stored == -1 ? 1 : stored;
        if (stored != -1 && stored < INT_MAX) counter = stored + 1;
        store.setInt(keys::kDiamond, counter);
    });

    const int level = store.getInt(keys::kLevelNumber);
    setText(levelText_, std::to_string(level));
    if (world().log().wants(LogLevel::Info)) world().log().info(std::to_string(counter) + "<>" + std::to_string(level));

    if (auto* bar = levelBar_.get()) {
        // The bar's horizontal scale is the counter's share of a level, drawn full at most: the
        // machines that never run the level-up check let the counter grow far past a level,
        // and the bar would run out of its frame over the buttons beside it. The bar object
        // sits at the bar's left end, so it grows to the right.
        const auto share =
            static_cast<float>(std::min(1.0, std::abs(static_cast<double>(counter) / kStepsPerLevel)));
        world().tweens().killTargetTransform(bar->handle());
        world().tweens().to(*bar, TweenProperty::ScaleX, share, kBarSeconds);
    }
    showCaption(counter);
}

void LevelInfo::showCaption(int counter) {
    auto* c = caption_.get();
    if (!c || !c->text()) return;
    std::string shown = captionText_;
    if (counter >= kStepsPerLevel) {
        const MachineUnlocks& unlocks = MachineUnlocks::of(world());
        if (!unlocks.levelsUpIn().empty() && world().sceneName() != unlocks.levelsUpIn())
            if (const std::string name = unlocks.nameOf(unlocks.levelsUpIn()); !name.empty())
                shown = "LEVEL UP IN " + name;
    }
    setText(caption_, shown);
}

void LevelInfo::openLevelUpPop() {
    SettingsStore& store = world().store();
    std::optional<LevelUpPop::Gain> gain;
    // One transaction: the counter gives up a level's steps, the level rises, the counter
    // takes its next step, the reward is owed and the ladder raised. A kill leaves all of
    // it or none.
    store.transaction([&] {
        const int counter = store.getInt(keys::kDiamond);
        if (counter <= kStepsPerLevel) return;
        const int level = store.getInt(keys::kLevelNumber);
        store.setInt(keys::kDiamond, counter - kStepsPerLevel);
        store.setInt(keys::kLevelNumber, level < INT_MAX ? level + 1 : level);
        updateLevel(0);
        gain = LevelUpPop::decide(world());
    });
    if (!gain) return;

    if (!world().hasTemplate(levelUpTemplate_)) {
        world().log().error("no level-up popup template \"" + levelUpTemplate_ + "\"; its reward is paid at once");
        payOwed(store, world().log(), gain->owed);
        return;
    }
    GameObject& parent = parentObject();
    GameObject& pop = world().instantiate(levelUpTemplate_, parent);
    // The flagship looks for this name to hold its automatic and free spins.
    pop.setName("levelUpPop");
    if (auto* p = pop.component<LevelUpPop>()) {
        p->prnt = &parent;
        p->show(*gain);
    } else {
        // A template without the popup's component: nothing would pay the reward.
        world().log().error("the level-up popup template has no levelUpPop; its reward is paid at once");
        payOwed(store, world().log(), gain->owed);
    }
    levelUpPop_ = &pop;
}

void LevelInfo::collectWin(int winAmount) { collectOwed(oweWin(world().store(), winCount_.source(), winAmount)); }

void LevelInfo::collectOwed(OwedWin owed) {
    if (auto* reg = besideMeter("uiManager"); reg && reg->component<UiManager>())
        uiMan = CompRef<UiManager>::onObject(reg);
    CountUp::Steps steps;
    steps.step = [this](double running, double shown) {
        if (UiManager* reg = uiMan.get()) {
            setText(reg->creditText, formatN0(shown));
            setText(reg->winText, formatN0(running));
        }
    };
    steps.end = [this](double balance) {
        if (UiManager* reg = uiMan.get()) {
            setText(reg->creditText, formatN0(balance));
            setText(reg->winText, formatN0(winCount_.running()));
        }
    };
    startRoutine(winCount_.run(StoredBalance::of(world()), owed, std::move(steps)));
    if (auto* p = levelUpPop_.get()) world().destroy(*p);
}

// The count-up ends with its owner being hidden or destroyed (the scene going); a reward
// still being counted then is booked at once rather than lost.
void LevelInfo::onDisable() { bookUncredited(); }
void LevelInfo::onDestroy() { bookUncredited(); }

void LevelInfo::bookUncredited() {
    if (const double due = winCount_.unpaid(); due > 0)
        world().log().info("level reward booked on leaving: " + formatN0(due));
    winCount_.settle(StoredBalance::of(world()));
}

}  // namespace bv
