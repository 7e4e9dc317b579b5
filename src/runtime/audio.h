#pragma once
#include <string>
#include <vector>

#include "runtime/object_handle.h"

namespace bv {

/// Where sounds are played. The desktop mixes them; tests record them.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Start `clip` for the source object (restarting it when it plays already).
    virtual void play(ObjectHandle source, const std::string& clip, bool loop, float volume) = 0;
    virtual void stop(ObjectHandle source) = 0;
    virtual void setMasterVolume(float volume) = 0;
};

/// Plays nothing; remembers what was started, by the source object's name.
class RecordingAudioDevice : public AudioDevice {
public:
    void play(ObjectHandle, const std::string&, bool, float) override {}
    void stop(ObjectHandle) override {}
    void setMasterVolume(float volume) override { master = volume; }
    float master = 1;
};

}  // namespace bv
