#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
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
///
/// Finding and opening a device can take a while (a probe of a sound system that is not
/// there takes a tenth of a second and more), so the window opens it on a thread of its own
/// once its first frame is shown (`Opening::Later`, `openInBackground`). Until the device is
/// open what is asked of it is kept in order and played when it opens: a loop goes on, a
/// sound stopped meanwhile never starts.
class SdlAudioDevice final : public AudioDevice {
public:
    /// Makes a clip's mono samples at a sample rate; empty for a name it does not know.
    using Synthesizer = std::function<std::vector<std::int16_t>(std::string_view name, int sampleRate)>;
    enum class Opening {
        Now,    ///< the constructor opens the device
        Later,  ///< `openInBackground` (or `open`) does
    };

    /// With the game's own sound synthesiser.
    explicit SdlAudioDevice(Opening opening = Opening::Now);
    explicit SdlAudioDevice(Synthesizer synthesizer, Opening opening = Opening::Now);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void play(ObjectHandle source, const std::string& clip, bool loop, float volume) override;
    void stop(ObjectHandle source) override;
    void setMasterVolume(float volume) override;

    /// Opens the device on a thread of its own (once; later calls do nothing).
    void openInBackground();
    /// Opens the device here, or waits for the opening begun in the background to end.
    void open();

    /// A sound device is open.
    [[nodiscard]] bool isOpen() const { return ready_.load(std::memory_order_acquire) && device_ != 0; }
    /// The SDL audio driver in use ("" when none).
    [[nodiscard]] const std::string& driver() const { return driver_; }
    /// The source's sound is still sounding.
    [[nodiscard]] bool isPlaying(ObjectHandle source) const;
    /// The device's sample rate and channels (0 when none is open).
    [[nodiscard]] int sampleRate() const { return mixer_ ? mixer_->sampleRate() : 0; }
    [[nodiscard]] int channels() const { return mixer_ ? mixer_->channels() : 0; }

private:
    /// What was asked before the device was open.
    struct Asked {
        ObjectHandle source;
        std::string clip;
        bool loop = false;
        float volume = 1;
    };
    void openHere();
    /// `driver`: SDL's own choice when null.
    bool tryOpen(const char* driver);
    /// Keeps a call made before the device is open; false once it is open (the caller plays).
    bool keepForLater(ObjectHandle source, const std::string* clip, bool loop, float volume);
    SoundMixer::Clip clip(const std::string& name);
    static void fill(void* self, std::uint8_t* stream, int bytes);

    Synthesizer synthesizer_;
    std::uint32_t device_ = 0;  ///< SDL_AudioDeviceID, 0 when none
    std::string driver_;
    std::function<void()> quit_;  ///< ends SDL's audio as it was begun
    std::unique_ptr<SoundMixer> mixer_;  ///< touched only under the device's lock
    float master_ = 1;
    std::unordered_map<std::string, SoundMixer::Clip> clips_;  ///< null: could not be made

    /// Set once the opening has ended (with a device or none); from then on the fields above
    /// belong to the calling thread and `waiting_` is done with.
    std::atomic<bool> ready_{false};
    mutable std::mutex opening_;  ///< guards `waiting_`, `master_` and `ready_`'s setting
    std::vector<Asked> waiting_;  ///< in order; a stop takes the source's earlier plays out
    std::thread opener_;
    bool openStarted_ = false;
};

}  // namespace bv
