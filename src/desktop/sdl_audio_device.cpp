#include "desktop/sdl_audio_device.h"

#include <SDL.h>

#include <algorithm>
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

SdlAudioDevice::SdlAudioDevice(Opening opening)
    : SdlAudioDevice(
          [](std::string_view name, int rate) -> std::vector<std::int16_t> {
              // A clip name the synthesiser does not know plays nothing (scene data is checked elsewhere).
              try {
                  return synthesize(name, rate);
              } catch (const std::invalid_argument&) {
                  return {};
              }
          },
          opening) {}

SdlAudioDevice::SdlAudioDevice(Synthesizer synthesizer, Opening opening) : synthesizer_(std::move(synthesizer)) {
    if (opening == Opening::Now) open();
}

void SdlAudioDevice::openInBackground() {
    if (openStarted_) return;
    openStarted_ = true;
    opener_ = std::thread([this] {
        openHere();
        // SDL keeps per-thread data (its error text) that it frees by itself only for threads
        // it made; this one is ours.
        SDL_TLSCleanup();
    });
}

void SdlAudioDevice::open() {
    if (!openStarted_) {
        openStarted_ = true;
        openHere();
    }
    if (opener_.joinable()) opener_.join();
}

void SdlAudioDevice::openHere() {
    bool open = tryOpen(nullptr);
    const char* chosen = std::getenv("SDL_AUDIODRIVER");
    // No real device (a machine without sound): the silent device keeps timing working. It is
    // named to SDL_AudioInit rather than through a hint, which the main thread may be reading.
    if (!open && (!chosen || !*chosen)) open = tryOpen("dummy");
    if (!open) SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "no sound device: %s; playing nothing", SDL_GetError());
    else if (const char* d = SDL_GetCurrentAudioDriver()) driver_ = d;
    // What was asked meanwhile plays now, in order; calls that come while it is being
    // started wait for the lock and then play themselves.
    const std::lock_guard lock(opening_);
    if (open) {
        {
            AudioLock mixing(device_);
            mixer_->setMasterVolume(master_);
        }
        for (const Asked& a : waiting_) {
            SoundMixer::Clip samples = clip(a.clip);
            AudioLock mixing(device_);
            if (samples) mixer_->play(a.source.key(), std::move(samples), a.loop, a.volume);
        }
        SDL_PauseAudioDevice(device_, 0);
    }
    waiting_.clear();
    ready_.store(true, std::memory_order_release);
}

bool SdlAudioDevice::keepForLater(ObjectHandle source, const std::string* clipName, bool loop, float volume) {
    if (ready_.load(std::memory_order_acquire)) return false;
    const std::lock_guard lock(opening_);
    if (ready_.load(std::memory_order_relaxed)) return false;
    std::erase_if(waiting_, [&](const Asked& a) { return a.source == source; });
    if (clipName) waiting_.push_back({source, *clipName, loop, volume});
    return true;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (opener_.joinable()) opener_.join();
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for the callback to finish
    quit_();
}

bool SdlAudioDevice::tryOpen(const char* driver) {
    if (driver ? SDL_AudioInit(driver) != 0 : SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    const auto quit = [driver] {
        if (driver) SDL_AudioQuit();
        else SDL_QuitSubSystem(SDL_INIT_AUDIO);
    };
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;  // SDL converts when the hardware wants another format
    want.channels = kChannels;
    want.samples = kFramesPerBlock;
    want.callback = [](void* self, Uint8* stream, int bytes) { fill(self, stream, bytes); };
    want.userdata = this;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (id == 0) {
        quit();
        return false;
    }
    device_ = id;
    quit_ = quit;
    mixer_ = std::make_unique<SoundMixer>(have.freq, have.channels);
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
    if (keepForLater(source, &clipName, loop, volume) || device_ == 0) return;
    SoundMixer::Clip samples = clip(clipName);  // made outside the lock: the callback never waits on it
    AudioLock lock(device_);
    if (samples) mixer_->play(source.key(), std::move(samples), loop, volume);
    else mixer_->stop(source.key());
}

void SdlAudioDevice::stop(ObjectHandle source) {
    if (keepForLater(source, nullptr, false, 0) || device_ == 0) return;
    AudioLock lock(device_);
    mixer_->stop(source.key());
}

void SdlAudioDevice::setMasterVolume(float volume) {
    {
        const std::lock_guard lock(opening_);
        master_ = volume;
        if (!ready_.load(std::memory_order_relaxed)) return;  // set when the device opens
    }
    if (device_ == 0) return;
    AudioLock lock(device_);
    mixer_->setMasterVolume(volume);
}

bool SdlAudioDevice::isPlaying(ObjectHandle source) const {
    if (!isOpen()) {
        if (ready_.load(std::memory_order_acquire)) return false;
        const std::lock_guard lock(opening_);
        return std::any_of(waiting_.begin(), waiting_.end(), [&](const Asked& a) { return a.source == source; });
    }
    AudioLock lock(device_);
    return mixer_->isPlaying(source.key());
}

}  // namespace bv
