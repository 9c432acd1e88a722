#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace eng {

// Plays nothing, but keeps track of what would be playing, so tests and headless runs can see
// the game's sound: each voice's clip, loop flag, volume and a position moved on by advance().
class NullAudioDevice : public AudioDevice {
public:
    struct VoiceInfo {
        Voice voice = kNoVoice;
        std::string clip;
        bool loop = false;
        float volume = 1.0f;
        double position = 0;  // seconds into the clip
        double length = 0;
    };

    Voice play(const AudioClip& clip, bool loop, float volume) override;
    void setVolume(Voice voice, float volume) override;
    void stop(Voice voice) override;
    bool isPlaying(Voice voice) const override;

    // Moves every voice on; a one-shot that reaches its end stops, a loop wraps around.
    void advance(double seconds);

    // Playing voices, oldest first.
    const std::vector<VoiceInfo>& voices() const { return voices_; }
    // nullptr once the voice has stopped or ended.
    const VoiceInfo* voice(Voice voice) const;
    // The clip name of every play() call, in order.
    const std::vector<std::string>& played() const { return played_; }

private:
    VoiceInfo* find(Voice voice);

    std::vector<VoiceInfo> voices_;
    std::vector<std::string> played_;
    Voice lastVoice_ = kNoVoice;
};

}  // namespace eng
