#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

// Sound through SDL2_mixer: one mixer channel per voice, playing the clip's own samples in
// place. A handle carries its channel's generation, so once the channel has moved on to
// another sound the old handle no longer reaches it. A clip kept on disk plays as the mixer's
// music, streamed from its file; there is one music at a time, so a second such clip takes
// over from the first, whose handle then reaches nothing.
class SdlAudioDevice : public AudioDevice {
public:
    // Opens the output at 44100 Hz, stereo, signed 16-bit. Returns nullptr, with the reason in
    // `error`, when there is no sound output (no card, no driver): fall back to NullAudioDevice.
    static std::unique_ptr<SdlAudioDevice> open(std::string& error);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    Voice play(const AudioClip& clip, bool loop, float volume) override;
    void setVolume(Voice voice, float volume) override;
    void stop(Voice voice) override;
    bool isPlaying(Voice voice) const override;

private:
    SdlAudioDevice() = default;
    Mix_Chunk* chunkFor(const AudioClip& clip);
    Voice playMusic(const AudioClip& clip, bool loop, float volume);
    bool isMusic(Voice voice) const;
    int freeChannel();
    // The channel a handle still owns, or -1 when it has ended or been replaced.
    int channelOf(Voice voice) const;

    // Keyed by the memory a chunk reads, so a chunk is only ever used on the very same samples.
    std::map<std::pair<const int16_t*, size_t>, Mix_Chunk*> chunks_;
    std::vector<uint32_t> generations_;
    Mix_Music* music_ = nullptr;
    uint32_t musicGeneration_ = 0;
};

}  // namespace eng
