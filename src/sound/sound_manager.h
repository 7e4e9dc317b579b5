#pragma once
#include <string_view>

#include "runtime/component.h"
#include "runtime/refs.h"

namespace bv {

/// The sound effects of a machine scene (and of the lobby, for its buttons). Each source is an
/// object carrying an audio source; each play operation restarts its source from the
/// beginning. Sound off is global: the master volume follows the stored sound switch.
///
/// The spin sound is a loop: the machine starts it with the spin and stops it when the last
/// reel stops (after a fast spin too). Buttons marked `"clicks": true` in the scene play the
/// button sound when clicked; a coin burst plays the coin shower, and the two
/// big-win overlays each have a sound of their own, the awesome one the bigger.
class SoundManager : public Component {
public:
    void configure(const SceneFields& fields) override;
    /// The button sound becomes the click of the scene's clicking buttons.
    void onEnable() override;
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
    void playButtonSound();
    void playCoinSound();
    void playBigWinSound();
    void playAwesomeWinSound();
    /// Ends the spin loop (the last reel has stopped).
    void stopSpinSound();

    /// Handlers for sound buttons placed in a scene: set the master volume and store the switch.
    void turnOnSound();
    void turnOffSound();

    ObjectRef spinSound, spinStopSound, landSound, fastSpinSound, winCountSound, winCoundEndSound, wheelSpinSound,
        wheelSpinEndSound, nudgeSound, buttonSound, coinSound, bigWinSound, awesomeWinSound;

private:
    void play(const ObjectRef& source);
};

}  // namespace bv
