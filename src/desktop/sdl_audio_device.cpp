/*
 * Connects the game's sound calls to SDL's audio callback, which pulls finished samples out of the
 * mixer. A play request first gets its clip from the cache, or synthesises and converts it on
 * first use, then hands it to the mixer under the device's lock. The callback later renders the
 * voices block by block. A zero `device_` means no mixer can be used, so the public calls return
 * early on it before reaching `mixer_`.
 */
#include "desktop/sdl_audio_device.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>

#include "desktop/sound_synth.h"

namespace bv {

namespace {

constexpr int kRate = 48000;
constexpr int kChannels = 2;
// At 48000 Hz a block lasts 1024 / 48000 s, about 21 ms; a play or stop is heard from the next
// rendered block on.
constexpr int kFramesPerBlock = 1024;

/// Holds the device's lock for a scope, so the mixer is never touched mid-block.
class AudioLock {
public:
    explicit AudioLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~AudioLock() { SDL_UnlockAudioDevice(device_); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

}  // namespace

SdlAudioDevice::SdlAudioDevice()
    : SdlAudioDevice([](std::string_view name, int rate) -> std::vector<std::int16_t> {
          // A clip name the synthesiser does not know plays nothing (scene data is checked elsewhere).
          try {
              return synthesize(name, rate);
          } catch (const std::invalid_argument&) {
              // Also reached when the rate is too low for the clip; `clip` turns the empty result
              // into a null clip.
              return {};
          }
      }) {}

SdlAudioDevice::SdlAudioDevice(Synthesizer synthesizer) : synthesizer_(std::move(synthesizer)) {
    bool open = tryOpen();
    const char* chosen = std::getenv("SDL_AUDIODRIVER");
    // A driver named in the environment is not replaced: the fallback runs only when the variable
    // is unset or empty.
    if (!open && (!chosen || !*chosen)) {
        // No real device (a machine without sound): the silent device keeps timing working.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        open = tryOpen();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (!open) {
        SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "no sound device: %s; playing nothing", SDL_GetError());
        return;
    }
    if (const char* d = SDL_GetCurrentAudioDriver()) driver_ = d;
    // SDL opens a device paused, so the callback first runs after this call, when `mixer_` already
    // exists.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    // Nothing to undo here: a failed `tryOpen` has already balanced its own subsystem init.
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for the callback to finish
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::tryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;  // SDL converts when the hardware wants another format
    want.channels = kChannels;
    want.samples = kFramesPerBlock;
    want.callback = [](void* self, Uint8* stream, int bytes) { fill(self, stream, bytes); };
    want.userdata = this;
    SDL_AudioSpec have{};
    // Rate and channels may come back different, so the mixer is built from `have`; the format may
    // not, so the callback can write floats.
    const SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (id == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    device_ = id;
    mixer_ = std::make_unique<SoundMixer>(have.freq, have.channels);
    mixer_->setMasterVolume(master_);
    return true;
}

// SDL holds the device's lock while it calls this, so no `AudioLock` is taken. For stereo, 8192
// bytes / (4 * 2) gives 1024 frames.
void SdlAudioDevice::fill(void* self, std::uint8_t* stream, int bytes) {
    auto& device = *static_cast<SdlAudioDevice*>(self);
    const auto frames = static_cast<std::size_t>(bytes) / (sizeof(float) * static_cast<std::size_t>(device.mixer_->channels()));
    device.mixer_->render(reinterpret_cast<float*>(stream), frames);
}

SoundMixer::Clip SdlAudioDevice::clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    // The null entry goes in before synthesis, so a name that yields nothing is tried and warned
    // about once, then found as null.
    auto& slot = clips_[name];
    const std::vector<std::int16_t> mono = synthesizer_ ? synthesizer_(name, mixer_->sampleRate()) : std::vector<std::int16_t>{};
    if (mono.empty()) {
        SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "no sound named '%s'", name.c_str());
        return nullptr;
    }
    auto samples = std::make_shared<std::vector<float>>(mono.size());
    // Dividing by 32768 maps -32768 to exactly -1 and keeps 32767 just under 1.
    for (std::size_t i = 0; i < mono.size(); ++i) (*samples)[i] = static_cast<float>(mono[i]) / 32768.0f;
    slot = std::move(samples);
    return slot;
}

void SdlAudioDevice::play(ObjectHandle source, const std::string& clipName, bool loop, float volume) {
    if (device_ == 0) return;
    SoundMixer::Clip samples = clip(clipName);  // made outside the lock: the callback never waits on it
    AudioLock lock(device_);
    if (samples) mixer_->play(source.key(), std::move(samples), loop, volume);
    else mixer_->stop(source.key());
}

void SdlAudioDevice::stop(ObjectHandle source) {
    if (device_ == 0) return;
    AudioLock lock(device_);
    mixer_->stop(source.key());
}

void SdlAudioDevice::setMasterVolume(float volume) {
    master_ = volume;
    if (device_ == 0) return;
    AudioLock lock(device_);
    mixer_->setMasterVolume(volume);
}

bool SdlAudioDevice::isPlaying(ObjectHandle source) const {
    if (device_ == 0) return false;
    // Even a query needs the lock, since rendering erases finished voices from the list it
    // searches.
    AudioLock lock(device_);
    return mixer_->isPlaying(source.key());
}

}  // namespace bv
