#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "desktop/sound_mixer.h"
#include "runtime/audio.h"

namespace bv {

/// Plays the game's sounds on an SDL audio device through our own mixer (`SoundMixer`: float
/// voices, master volume, peak limiter). Each clip is synthesised once at the device's rate
/// and kept; each source object is one voice, so stopping a source stops only what it started.
/// When no sound device opens (none set through SDL_AUDIODRIVER), the silent "dummy" device is
/// used; when even that fails, nothing plays and nothing breaks. SDL's "disk" driver
/// (SDL_AUDIODRIVER=disk, SDL_DISKAUDIOFILE=PATH) writes what would be heard, as 32-bit float
/// frames at the device's rate.
class SdlAudioDevice final : public AudioDevice {
public:
    /// Makes a clip's mono samples at a sample rate; empty for a name it does not know.
    using Synthesizer = std::function<std::vector<std::int16_t>(std::string_view name, int sampleRate)>;

    /// With the game's own sound synthesiser.
    SdlAudioDevice();
    explicit SdlAudioDevice(Synthesizer synthesizer);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void play(ObjectHandle source, const std::string& clip, bool loop, float volume) override;
    void stop(ObjectHandle source) override;
    void setMasterVolume(float volume) override;

    /// A sound device is open.
    [[nodiscard]] bool isOpen() const { return device_ != 0; }
    /// The SDL audio driver in use ("" when none).
    [[nodiscard]] const std::string& driver() const { return driver_; }
    /// The source's sound is still sounding.
    [[nodiscard]] bool isPlaying(ObjectHandle source) const;
    /// The device's sample rate and channels (0 when none is open).
    [[nodiscard]] int sampleRate() const { return mixer_ ? mixer_->sampleRate() : 0; }
    [[nodiscard]] int channels() const { return mixer_ ? mixer_->channels() : 0; }

private:
    bool tryOpen();
    SoundMixer::Clip clip(const std::string& name);
    static void fill(void* self, std::uint8_t* stream, int bytes);

    Synthesizer synthesizer_;
    std::uint32_t device_ = 0;  ///< SDL_AudioDeviceID, 0 when none
    std::string driver_;
    std::unique_ptr<SoundMixer> mixer_;  ///< touched only under the device's lock
    float master_ = 1;
    std::unordered_map<std::string, SoundMixer::Clip> clips_;  ///< null: could not be made
};

}  // namespace bv
