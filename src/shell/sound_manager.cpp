/*
 * Plays a scene's named sounds and applies the sound switch. configure() binds each sound to a
 * scene object, and operation() maps names to the play methods, which share play(). Muting works
 * through the world's master volume, set from the stored switch in start() and by the two turn
 * methods; play() itself does not look at the switch.
 */
#include "shell/sound_manager.h"

#include "player/player_keys.h"
#include "runtime/scene_fields.h"
#include "runtime/world.h"

namespace bv {

void soundManager::configure(const SceneFields& fields) {
    spinSound = fields.object("spinSound");
    spinStopSound = fields.object("spinStopSound");
    landSound = fields.object("landSound");
    fastSpinSound = fields.object("fastSpinSound");
    winCountSound = fields.object("winCountSound");
    // The key is spelled as the field is, and scene data has to use the same spelling to be found.
    winCoundEndSound = fields.object("winCoundEndSound");
    wheelSpinSound = fields.object("wheelSpinSound");
    wheelSpinEndSound = fields.object("wheelSpinEndSound");
    nudgeSound = fields.object("nudgeSound");
}

void soundManager::start() {
    // A missing switch counts as off here; the first toggle in the menu turns it on.
    world().setMasterVolume(world().store().getString(keys::kSoundStatus) == keyText::kOn ? 1.0f : 0.0f);
}

Component::Operation soundManager::operation(std::string_view name) {
    using Member = void (soundManager::*)();
    // The names scenes can bind to. A new sound method needs a row here to be reachable by name;
    // play() has none because it takes an object reference and does not fit the Member type.
    static constexpr std::pair<std::string_view, Member> kOps[] = {
        {"playSpinSound", &soundManager::playSpinSound},
        {"playReelEndSound", &soundManager::playReelEndSound},
        {"playLandSound", &soundManager::playLandSound},
        {"playFastSpinSound", &soundManager::playFastSpinSound},
        {"playWinCountSound", &soundManager::playWinCountSound},
        {"playWinCountEndSound", &soundManager::playWinCountEndSound},
        {"playSpinWheelSound", &soundManager::playSpinWheelSound},
        {"playSpinWheelEndSound", &soundManager::playSpinWheelEndSound},
        {"playNudgeSound", &soundManager::playNudgeSound},
        {"turnOnSound", &soundManager::turnOnSound},
        {"turnOffSound", &soundManager::turnOffSound},
    };
    // The member pointer is copied into the lambda, so the returned callback does not depend on
    // the loop's variables. It does keep `this`, so it must not be called once the manager is
    // gone.
    for (const auto& [opName, member] : kOps)
        if (opName == name) return [this, m = member](const std::string&) { (this->*m)(); };
    // An empty Operation tells the caller that the name is not one of these.
    return {};
}

// The reference is resolved at each call, so a sound whose object is absent is skipped silently.
void soundManager::play(const ObjectRef& source) {
    if (auto* o = source.get()) world().playSound(*o);
}

void soundManager::playSpinSound() { play(spinSound); }
// The reel end uses the object bound as spinStopSound; the method and field names differ.
void soundManager::playReelEndSound() { play(spinStopSound); }
void soundManager::playLandSound() { play(landSound); }
void soundManager::playFastSpinSound() { play(fastSpinSound); }
void soundManager::playWinCountSound() { play(winCountSound); }
void soundManager::playWinCountEndSound() { play(winCoundEndSound); }
void soundManager::playSpinWheelSound() { play(wheelSpinSound); }
void soundManager::playSpinWheelEndSound() { play(wheelSpinEndSound); }
void soundManager::playNudgeSound() { play(nudgeSound); }

// Sets the state outright, unlike the menu's toggle, so calling it twice changes nothing further.
// Volume and stored switch are changed together: the volume takes effect now, and the switch is
// what start() reads next time.
void soundManager::turnOnSound() {
    world().setMasterVolume(1);
    world().store().setString(keys::kSoundStatus, keyText::kOn);
}

void soundManager::turnOffSound() {
    world().setMasterVolume(0);
    world().store().setString(keys::kSoundStatus, keyText::kOff);
}

}  // namespace bv
