#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/ClassRegistry.h"

namespace eng {

// A player of clips: its own clip (music loops on it) and one-shots that overlap. Muting
// silences everything it plays without stopping it, so unmuting resumes where the clip is.
class AudioSource : public Behaviour {
public:
    std::string clip;  // a name of the clip library
    bool loop = false;
    bool playOnStart = false;
    bool mute = false;
    float volume = 1;

    static void describe(ClassBuilder<AudioSource>& c);

    void play();
    void stop();
    bool isPlaying() const;
    // Plays a clip once over whatever is playing; nothing while muted.
    void playOneShot(const std::string& clipName);
    void setMute(bool m);
    bool isMuted() const { return mute; }

    void onStart() override;
    void onDestroy() override;

private:
    AudioDevice::Voice voice_ = AudioDevice::kNoVoice;
    std::vector<AudioDevice::Voice> shots_;
};

}  // namespace eng
