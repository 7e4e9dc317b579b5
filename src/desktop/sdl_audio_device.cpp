#include "desktop/sdl_audio_device.h"

#include <stdexcept>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "desktop/sound_synth.h"

namespace bv {

namespace {

constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 256;

int mixVolume(float volume) {
    if (!std::isfinite(volume)) return 0;
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudioDevice::SdlAudioDevice()
    : SdlAudioDevice([](std::string_view name, int rate) -> std::vector<std::int16_t> {
          // A clip name the synthesiser does not know plays nothing (scene data is checked elsewhere).
          try {
              return synthesize(name, rate);
          } catch (const std::invalid_argument&) {
              return {};
          }
      }) {}

SdlAudioDevice::SdlAudioDevice(Synthesizer synthesizer) : synthesizer_(std::move(synthesizer)) {
    open_ = tryOpen();
    const char* chosen = std::getenv("SDL_AUDIODRIVER");
    if (!open_ && (!chosen || !*chosen)) {
        // No real device (a machine without sound): the silent device keeps timing and
        // channels working.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        open_ = tryOpen();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (!open_) {
        SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "no sound device: %s; playing nothing", Mix_GetError());
        return;
    }
    if (const char* d = SDL_GetCurrentAudioDriver()) driver_ = d;
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    Mix_AllocateChannels(kFirstChannels);
    ownerOf_.assign(kFirstChannels, ObjectHandle{});
    Mix_MasterVolume(mixVolume(master_));
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, c] : clips_)
        if (c && c->chunk) Mix_FreeChunk(c->chunk);
    clips_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::tryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(48000, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

Mix_Chunk* SdlAudioDevice::clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second ? it->second->chunk : nullptr;
    auto& slot = clips_[name];
    const std::vector<std::int16_t> mono = synthesizer_ ? synthesizer_(name, frequency_) : std::vector<std::int16_t>{};
    if (mono.empty()) {
        SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "no sound named '%s'", name.c_str());
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, frequency_, format_, static_cast<Uint8>(channels_), frequency_) < 0) {
        SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "cannot convert sound '%s': %s", name.c_str(), SDL_GetError());
        return nullptr;
    }
    auto c = std::make_unique<Clip>();
    const std::size_t bytes = mono.size() * sizeof(std::int16_t);
    c->samples.resize(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(c->samples.data(), mono.data(), bytes);
    cvt.buf = c->samples.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    const auto converted = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : bytes;
    c->samples.resize(converted);
    c->chunk = Mix_QuickLoad_RAW(c->samples.data(), static_cast<Uint32>(converted));
    if (!c->chunk) return nullptr;
    slot = std::move(c);
    return slot->chunk;
}

int SdlAudioDevice::channelFor(ObjectHandle source) {
    if (auto it = channelOf_.find(source); it != channelOf_.end()) return it->second;
    // A channel nobody holds, or whose holder's sound has ended.
    int channel = -1;
    for (int ch = 0; ch < static_cast<int>(ownerOf_.size()); ++ch) {
        if (ownerOf_[ch].isNull() || !Mix_Playing(ch)) {
            channel = ch;
            break;
        }
    }
    if (channel < 0) {
        const int have = static_cast<int>(ownerOf_.size());
        if (have >= kMaxChannels) return -1;
        const int want = std::min(have * 2, kMaxChannels);
        if (Mix_AllocateChannels(want) != want) return -1;
        ownerOf_.resize(static_cast<std::size_t>(want));
        channel = have;
    }
    if (!ownerOf_[channel].isNull()) channelOf_.erase(ownerOf_[channel]);
    ownerOf_[channel] = source;
    channelOf_[source] = channel;
    return channel;
}

void SdlAudioDevice::play(ObjectHandle source, const std::string& clipName, bool loop, float volume) {
    if (!open_) return;
    Mix_Chunk* chunk = clip(clipName);
    if (!chunk) return;
    const int channel = channelFor(source);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    Mix_Volume(channel, mixVolume(volume));
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void SdlAudioDevice::stop(ObjectHandle source) {
    if (!open_) return;
    if (auto it = channelOf_.find(source); it != channelOf_.end()) Mix_HaltChannel(it->second);
}

void SdlAudioDevice::setMasterVolume(float volume) {
    master_ = volume;
    if (open_) Mix_MasterVolume(mixVolume(volume));
}

bool SdlAudioDevice::isPlaying(ObjectHandle source) const {
    if (!open_) return false;
    auto it = channelOf_.find(source);
    return it != channelOf_.end() && Mix_Playing(it->second) != 0;
}

}  // namespace bv
