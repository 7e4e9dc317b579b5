#include "bonus/multi_game.h"

#include "player/player_keys.h"
#include "runtime/object_edits.h"
#include "runtime/scene_fields.h"
#include "runtime/world.h"
#include "services/ad_manager.h"
#include "services/spin_rewards.h"

namespace bv {

void MultiGame::configure(const SceneFields& fields) {
    miniGamePop = fields.object("miniGamePop");
    miniMultiplier = fields.object("miniMultiplier");
    miniGameWinPop = fields.object("miniGameWinPop");
    adManager = fields.component<bv::AdManager>("adManager");
    machineMultiVal = fields.object("machineMultiVal");
}

void MultiGame::start() { setShown(miniGameWinPop, false); }

Component::Operation MultiGame::operation(std::string_view name) {
    if (name == "openBox") return [this](const std::string&) { openBox(); };
    if (name == "closeMiniGame") return [this](const std::string&) { closeMiniGame(); };
    return {};
}

void MultiGame::openBox() {
    setShown(miniGamePop, false);
    setShown(miniGameWinPop, true);
    auto& store = world().store();
    store.setInt(keys::kMultiBoxVal, world().random().range(kLowest, kHighest + 1));
    // What is shown is what the store holds, so the label never promises another value.
    const std::string shown = std::to_string(store.getInt(keys::kMultiBoxVal, 0)) + "x";
    setText(miniMultiplier, shown);
    // The machine's label shows all that applies to its next win (a doubling too), and only
    // on a machine whose wins use the box; a scene without spin rewards shows the value.
    if (auto* rewards = CompRef<SpinRewards>::onObject(world().find("spinRewards")).get()) rewards->refreshLabel();
    else setText(machineMultiVal, shown);
}

void MultiGame::closeMiniGame() { world().destroy(gameObject()); }

}  // namespace bv
