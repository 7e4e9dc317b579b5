/*
 * Compares the stored player level with the lock's required level each time the lock is enabled,
 * and sets the button's usability to match. An open lock deactivates its own object; a closed one
 * stays and reacts to touches through the "answer" operation. The level is not read again in
 * between, so a level gained meanwhile counts only at the next enabling.
 */
#include "progression/level_lock.h"

#include "player/player_keys.h"
#include "runtime/object_edits.h"
#include "runtime/scene_fields.h"
#include "runtime/world.h"

namespace bv {

namespace {

/// The shake: the button goes this far to the right and back, four times, in this time.
constexpr float kShakeUnits = 16;
constexpr double kShakeLegSeconds = 0.05;
// An even count of yoyo legs ends the button where it began: 8 legs of 0.05 s take 0.4 s.
constexpr int kShakeLegs = 8;

}  // namespace

void LevelLock::configure(const SceneFields& fields) {
    levelNumber = fields.integer("levelNumber", levelNumber);
    gameBtn = fields.object("gameBtn");
    levelDisplay = fields.object("levelDisplay");
    testing = fields.flag("testing", testing);
    message = fields.object("message");
}

Component::Operation LevelLock::operation(std::string_view name) {
    if (name == "answer") return [this](const std::string&) { answer(); };
    return {};
}

void LevelLock::onEnable() {
    const int level = world().store().getInt(keys::kLevelNumber);
    world().log().info(std::to_string(level));
    if (auto* t = levelDisplay.get(); t && t->text()) t->text()->text = std::to_string(levelNumber);
    setShown(message, false);
    // Reaching the level exactly is enough: with levelNumber 5, level 4 stays locked and level 5
    // opens.
    const bool open = level >= levelNumber || testing;
    if (auto* b = gameBtn.get(); b && b->button()) b->button()->interactable = open;
    if (open) gameObject().setActive(false);
}

void LevelLock::answer() {
    if (GameObject* button = gameBtn.get()) {
        // Recorded at the first touch only, because a later touch may find the button displaced in
        // mid-shake.
        if (!homeKnown_) {
            buttonHomeX_ = button->transform().localPosition.x;
            homeKnown_ = true;
        }
        // A touch during a shake starts it again from the button's place, so shakes never add up.
        world().tweens().killTargetTransform(button->handle());
        button->transform().localPosition.x = buttonHomeX_;
        world().tweens()
            .to(*button, TweenProperty::LocalX, buttonHomeX_ + kShakeUnits, kShakeLegSeconds)
            .loops(kShakeLegs, LoopType::Yoyo);
    }
    setText(message, "Reach level " + std::to_string(levelNumber));
    setShown(message, true);
    // Without this, touches at 0 s and 1 s would hide the second message at 1.6 s instead of 2.6
    // s.
    if (!messageRoutine_.isNull()) stopRoutine(messageRoutine_);
    messageRoutine_ = startRoutine(hideMessage());
}

Routine LevelLock::hideMessage() {
    co_await waitSeconds(kMessageSeconds);
    setShown(message, false);
}

}  // namespace bv
