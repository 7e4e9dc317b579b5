#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/audio.h"

struct Mix_Chunk;

namespace bv {

/// Plays the game's sounds through SDL2_mixer. Each clip is synthesised once, converted to
/// the device's format and kept; each source object gets a mixer channel of its own, so
/// stopping a source stops only what it started. When no sound device opens (none set
/// through SDL_AUDIODRIVER), the silent "dummy" device is used; when even that fails,
/// nothing plays and nothing breaks.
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
    [[nodiscard]] bool isOpen() const { return open_; }
    /// The SDL audio driver in use ("" when none).
    [[nodiscard]] const std::string& driver() const { return driver_; }
    /// The source's sound is still sounding.
    [[nodiscard]] bool isPlaying(ObjectHandle source) const;

private:
    struct Clip {
        std::vector<std::uint8_t> samples;  ///< in the device's format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    bool tryOpen();
    Mix_Chunk* clip(const std::string& name);
    int channelFor(ObjectHandle source);

    Synthesizer synthesizer_;
    bool open_ = false;
    std::string driver_;
    int frequency_ = 0;
    std::uint16_t format_ = 0;
    int channels_ = 0;
    float master_ = 1;
    std::unordered_map<std::string, std::unique_ptr<Clip>> clips_;  ///< null: could not be made
    std::unordered_map<ObjectHandle, int> channelOf_;
    std::vector<ObjectHandle> ownerOf_;  ///< by mixer channel
};

}  // namespace bv
