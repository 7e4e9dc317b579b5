/*
 * Compares the stored player level with a required one each time the object is enabled, sets the
 * button to match and hides itself once unlocked.
 */
#include "progression/level_lock.h"

#include "player/player_keys.h"
#include "runtime/scene_fields.h"
#include "runtime/world.h"

namespace bv {

void LevelLock::configure(const SceneFields& fields) {
    levelNumber = fields.integer("levelNumber", levelNumber);
    gameBtn = fields.object("gameBtn");
    levelDisplay = fields.object("levelDisplay");
    testing = fields.flag("testing", testing);
}

void LevelLock::onEnable() {
    const int level = world().store().getInt(keys::kLevelNumber);
    world().log().info(std::to_string(level));
    if (auto* t = levelDisplay.get(); t && t->text()) t->text()->text = std::to_string(levelNumber);
    // Reaching the exact level is enough: with levelNumber 5, level 4 stays locked and 5 opens.
    const bool open = level >= levelNumber || testing;
    if (auto* b = gameBtn.get(); b && b->button()) b->button()->interactable = open;
    if (open) gameObject().setActive(false);
}

}  // namespace bv
