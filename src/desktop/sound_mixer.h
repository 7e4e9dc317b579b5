#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "desktop/peak_limiter.h"

namespace bv {

/// Mixes the game's clips into the sound device's stream: any number of voices summed in
/// float, the master volume, then a peak limiter, so that overlapping sounds never clip while
/// a sound heard alone keeps its loudness. Pure and single-threaded: the device calls it under
/// its audio lock, and tests call `render` directly to hear what the device would play.
///
///     SoundMixer mixer(48000, 2);
///     mixer.play(1, clip, /*loop=*/false, 1.0f);
///     mixer.render(buffer, frames);  // interleaved, `channels` samples a frame
///
/// Each voice belongs to a key (the source object): playing a key again restarts it, and a
/// stopped or restarted voice fades out over a few milliseconds instead of being cut, so
/// stopping a loop mid-wave never clicks.
class SoundMixer {
public:
    /// Mono samples of one clip at the mixer's rate, shared by the voices playing it.
    using Clip = std::shared_ptr<const std::vector<float>>;

    static constexpr double kFadeSeconds = 0.005;
    static constexpr std::size_t kMaxVoices = 64;

    SoundMixer(int sampleRate, int channels);

    void play(std::uint64_t key, Clip clip, bool loop, float volume);
    void stop(std::uint64_t key);
    /// 0 silences everything (voices go on in time); the change is ramped over one block.
    void setMasterVolume(float volume);

    /// The key's voice is still sounding (a stopped one is not, while it fades).
    [[nodiscard]] bool isPlaying(std::uint64_t key) const;
    /// Voices still sounding or fading.
    [[nodiscard]] std::size_t voices() const { return voices_.size(); }

    /// Writes `frames` frames of interleaved samples in [-1, 1].
    void render(float* out, std::size_t frames);

    [[nodiscard]] int sampleRate() const { return sampleRate_; }
    [[nodiscard]] int channels() const { return channels_; }
    [[nodiscard]] const PeakLimiter& limiter() const { return limiter_; }

private:
    struct Voice {
        std::uint64_t key;
        bool owned;  ///< false once stopped or replaced: fading out, no longer its key's
        Clip clip;
        std::size_t position = 0;
        bool loop = false;
        float volume = 1;
        std::size_t fadeLeft = 0;  ///< samples of fade-out left, when not owned
    };
    void release(Voice& v);

    int sampleRate_;
    int channels_;
    std::size_t fadeSamples_;
    float master_ = 1, appliedMaster_ = 1;
    std::vector<Voice> voices_;
    std::vector<float> bus_;
    PeakLimiter limiter_;
};

}  // namespace bv
