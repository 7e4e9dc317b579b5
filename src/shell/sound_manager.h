#pragma once
#include <string_view>

#include "runtime/component.h"
#include "runtime/refs.h"

namespace bv {

/// The sound effects of a machine scene. Each source is an object carrying an audio source;
/// each play operation restarts its source from the beginning. Sound off is global: the
/// master volume follows the stored sound switch.
class SoundManager : public Component {
public:
    void configure(const SceneFields& fields) override;
    /// Master volume 1 when the stored switch is "on", otherwise 0.
    void start() override;
    Operation operation(std::string_view name) override;

    void playSpinSound();
    void playReelEndSound();
    void playLandSound();
    void playFastSpinSound();
    void playWinCountSound();
    void playWinCountEndSound();
    void playSpinWheelSound();
    void playSpinWheelEndSound();
    void playNudgeSound();

    /// Handlers for sound buttons placed in a scene: set the master volume and store the switch.
    void turnOnSound();
    void turnOffSound();

    ObjectRef spinSound, spinStopSound, landSound, fastSpinSound, winCountSound, winCoundEndSound, wheelSpinSound,
        wheelSpinEndSound, nudgeSound;

private:
    void play(const ObjectRef& source);
};

}  // namespace bv
