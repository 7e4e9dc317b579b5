#include "shell/sound_manager.h"

#include "runtime/scene_fields.h"
#include "runtime/world.h"

namespace bv {

void soundManager::configure(const SceneFields& fields) {
    spinSound = fields.object("spinSound");
    spinStopSound = fields.object("spinStopSound");
    landSound = fields.object("landSound");
    fastSpinSound = fields.object("fastSpinSound");
    winCountSound = fields.object("winCountSound");
    winCoundEndSound = fields.object("winCoundEndSound");
    wheelSpinSound = fields.object("wheelSpinSound");
    wheelSpinEndSound = fields.object("wheelSpinEndSound");
    nudgeSound = fields.object("nudgeSound");
}

void soundManager::start() {}
Component::Operation soundManager::operation(std::string_view) { return {}; }

void soundManager::play(const ObjectRef& source) {
    if (auto* o = source.get()) world().playSound(*o);
}

void soundManager::playSpinSound() { play(spinSound); }
void soundManager::playReelEndSound() { play(spinStopSound); }
void soundManager::playLandSound() { play(landSound); }
void soundManager::playFastSpinSound() { play(fastSpinSound); }
void soundManager::playWinCountSound() { play(winCountSound); }
void soundManager::playWinCountEndSound() { play(winCoundEndSound); }
void soundManager::playSpinWheelSound() { play(wheelSpinSound); }
void soundManager::playSpinWheelEndSound() { play(wheelSpinEndSound); }
void soundManager::playNudgeSound() { play(nudgeSound); }

void soundManager::turnOnSound() {}
void soundManager::turnOffSound() {}

}  // namespace bv
