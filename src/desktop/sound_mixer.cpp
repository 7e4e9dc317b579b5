/*
 * Turns play and stop requests into a list of voices, and sums that list into one mono bus for
 * each block. The master volume and then the limiter act on the bus before it is copied to every
 * output channel. Stopping only marks a voice as fading; `render` plays out the fade and removes
 * the voice.
 */
#include "desktop/sound_mixer.h"

#include <algorithm>
#include <cmath>

namespace bv {

namespace {

// NaN and both infinities become silence; `std::clamp` alone would let NaN through into the bus.
float clampVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

// At 48000 Hz the fade is 0.005 * 48000 = 240 samples; the minimum of 1 keeps `render` from
// dividing by zero.
SoundMixer::SoundMixer(int sampleRate, int channels)
    : sampleRate_(sampleRate),
      channels_(std::max(1, channels)),
      fadeSamples_(std::max<std::size_t>(1, static_cast<std::size_t>(kFadeSeconds * sampleRate))),
      limiter_(sampleRate) {}

void SoundMixer::release(Voice& v) {
    if (!v.owned) return;
    v.owned = false;
    v.fadeLeft = fadeSamples_;
}

void SoundMixer::play(std::uint64_t key, Clip clip, bool loop, float volume) {
    stop(key);  // a source plays one clip at a time; the old one fades out
    if (!clip || clip->empty()) return;
    // Fading voices count towards the limit too. New voices go to the back, so the first match is
    // the oldest; if all loop, the front one goes.
    if (voices_.size() >= kMaxVoices) {
        // The oldest voice that ends by itself makes room; loops are what the game controls.
        auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
        voices_.erase(oldest != voices_.end() ? oldest : voices_.begin());
    }
    voices_.push_back({key, true, std::move(clip), 0, loop, clampVolume(volume), 0});
}

void SoundMixer::stop(std::uint64_t key) {
    for (Voice& v : voices_)
        if (v.owned && v.key == key) release(v);
}

void SoundMixer::setMasterVolume(float volume) { master_ = clampVolume(volume); }

bool SoundMixer::isPlaying(std::uint64_t key) const {
    return std::any_of(voices_.begin(), voices_.end(), [key](const Voice& v) { return v.owned && v.key == key; });
}

void SoundMixer::render(float* out, std::size_t frames) {
    bus_.assign(frames, 0.0f);
    for (Voice& v : voices_) {
        const std::vector<float>& s = *v.clip;
        for (std::size_t i = 0; i < frames; ++i) {
            // Checked before each read, so a loop can wrap several times within a block; `play`
            // refuses empty clips, so index 0 exists.
            if (v.position >= s.size()) {
                if (!v.loop) break;
                v.position = 0;
            }
            float g = v.volume;
            // With 240 fade samples the gain runs 240/240, 239/240, down to 1/240, then the voice
            // adds nothing more.
            if (!v.owned) {
                if (v.fadeLeft == 0) break;
                g *= static_cast<float>(v.fadeLeft) / static_cast<float>(fadeSamples_);
                --v.fadeLeft;
            }
            bus_[i] += g * s[v.position++];
        }
    }
    std::erase_if(voices_, [](const Voice& v) {
        return (!v.owned && v.fadeLeft == 0) || (!v.loop && v.position >= v.clip->size());
    });
    // The master volume moves over the block, so switching sound off or on never clicks.
    const float from = appliedMaster_, to = master_;
    for (std::size_t i = 0; i < frames; ++i) {
        // Over 5 frames from 1 to 0 the gains are 1, 0.75, 0.5, 0.25, 0; a single frame takes the
        // new volume at once, avoiding 0/0.
        const float t = frames > 1 ? static_cast<float>(i) / static_cast<float>(frames - 1) : 1.0f;
        bus_[i] *= from + (to - from) * t;
    }
    appliedMaster_ = to;
    limiter_.process(bus_.data(), frames);
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels_; ++c) out[i * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c)] = bus_[i];
}

}  // namespace bv
