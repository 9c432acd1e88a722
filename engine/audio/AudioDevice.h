#pragma once
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace eng {

// What the engine asks of a sound output. A voice is one playing clip; its handle stays
// valid after the clip ends (calls on it then do nothing). Clips must outlive their voices.
class AudioDevice {
public:
    using Voice = uint32_t;
    static constexpr Voice kNoVoice = 0;

    virtual ~AudioDevice() = default;
    virtual Voice play(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void setVolume(Voice voice, float volume) = 0;
    virtual void stop(Voice voice) = 0;
    virtual bool isPlaying(Voice voice) const = 0;
};

}  // namespace eng
