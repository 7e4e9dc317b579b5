/*
 * Resolves a scene's sound objects by field name and turns named operations into calls that play
 * or stop them through the world. configure fills the refs that onEnable and the play methods
 * read, so it has to run first. The sound switch lives in two places: the world's master volume,
 * which acts at once, and a stored text that start reads back.
 */
#include "sound/sound_manager.h"

#include "player/player_keys.h"
#include "runtime/scene_fields.h"
#include "runtime/world.h"

namespace bv {

void SoundManager::configure(const SceneFields& fields) {
    spinSound = fields.object("spinSound");
    spinStopSound = fields.object("spinStopSound");
    landSound = fields.object("landSound");
    fastSpinSound = fields.object("fastSpinSound");
    winCountSound = fields.object("winCountSound");
    // Member and key share this spelling; the scene field is looked up by this exact string.
    winCoundEndSound = fields.object("winCoundEndSound");
    wheelSpinSound = fields.object("wheelSpinSound");
    wheelSpinEndSound = fields.object("wheelSpinEndSound");
    nudgeSound = fields.object("nudgeSound");
    buttonSound = fields.object("buttonSound");
    coinSound = fields.object("coinSound");
    bigWinSound = fields.object("bigWinSound");
    awesomeWinSound = fields.object("awesomeWinSound");
}

void SoundManager::onEnable() {
    // With no button sound linked, the world's click sound is left as it was.
    if (auto* o = buttonSound.get()) world().setClickSound(o->handle());
}

void SoundManager::start() {
    // A missing switch counts as off here; the first toggle in the menu turns it on.
    world().setMasterVolume(world().store().getString(keys::kSoundStatus) == keyText::kOn ? 1.0f : 0.0f);
}

Component::Operation SoundManager::operation(std::string_view name) {
    using Member = void (SoundManager::*)();
    // Names match exactly, so a new method can't be reached by name until it has a row here.
    static constexpr std::pair<std::string_view, Member> kOps[] = {
        {"playSpinSound", &SoundManager::playSpinSound},
        {"playReelEndSound", &SoundManager::playReelEndSound},
        {"playLandSound", &SoundManager::playLandSound},
        {"playFastSpinSound", &SoundManager::playFastSpinSound},
        {"playWinCountSound", &SoundManager::playWinCountSound},
        {"playWinCountEndSound", &SoundManager::playWinCountEndSound},
        {"playSpinWheelSound", &SoundManager::playSpinWheelSound},
        {"playSpinWheelEndSound", &SoundManager::playSpinWheelEndSound},
        {"playNudgeSound", &SoundManager::playNudgeSound},
        {"playButtonSound", &SoundManager::playButtonSound},
        {"playCoinSound", &SoundManager::playCoinSound},
        {"playBigWinSound", &SoundManager::playBigWinSound},
        {"playAwesomeWinSound", &SoundManager::playAwesomeWinSound},
        {"stopSpinSound", &SoundManager::stopSpinSound},
        {"turnOnSound", &SoundManager::turnOnSound},
        {"turnOffSound", &SoundManager::turnOffSound},
    };
    // The callable ignores its string argument and holds a bare this, so it must not run after the
    // component is gone. m copies the member pointer because C++17 lambdas can't capture a
    // structured binding.
    for (const auto& [opName, member] : kOps)
        if (opName == name) return [this, m = member](const std::string&) { (this->*m)(); };
    return {};
}

void SoundManager::play(const ObjectRef& source) {
    // A ref that resolves to nothing is skipped silently, so a scene may leave sounds unlinked.
    if (auto* o = source.get()) world().playSound(*o);
}

void SoundManager::playSpinSound() { play(spinSound); }
void SoundManager::playReelEndSound() { play(spinStopSound); }
void SoundManager::playLandSound() { play(landSound); }
void SoundManager::playFastSpinSound() { play(fastSpinSound); }
void SoundManager::playWinCountSound() { play(winCountSound); }
void SoundManager::playWinCountEndSound() { play(winCoundEndSound); }
void SoundManager::playSpinWheelSound() { play(wheelSpinSound); }
void SoundManager::playSpinWheelEndSound() { play(wheelSpinEndSound); }
void SoundManager::playNudgeSound() { play(nudgeSound); }
void SoundManager::playButtonSound() { play(buttonSound); }
void SoundManager::playCoinSound() { play(coinSound); }
void SoundManager::playBigWinSound() { play(bigWinSound); }
void SoundManager::playAwesomeWinSound() { play(awesomeWinSound); }

void SoundManager::stopSpinSound() {
    // Looks up only spinSound; the source in fastSpinSound has no stop of its own here.
    if (auto* o = spinSound.get()) world().stopSound(*o);
}

void SoundManager::turnOnSound() {
    world().setMasterVolume(1);
    // start compares with this same kOn, so the next scene's manager comes up at volume 1.
    world().store().setString(keys::kSoundStatus, keyText::kOn);
}

void SoundManager::turnOffSound() {
    // Mutes through the volume alone; no source is stopped here.
    world().setMasterVolume(0);
    world().store().setString(keys::kSoundStatus, keyText::kOff);
}

}  // namespace bv
