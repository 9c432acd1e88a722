#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"

namespace eng {
class AudioSource;
}

// The game's one audio manager: a music player, a sound player and the eight effects, with the
// two switches. A copy brought by a later screen removes itself.
class ControlAudio : public eng::Behaviour {
public:
    static ControlAudio* _instance;
    static int32_t inMusic;
    static int32_t inSound;

    eng::Ref<eng::AudioSource> audioMusic;
    eng::Ref<eng::AudioSource> audioSound;
    // Clip names: button, number, pass, wrong, bomb, water flush, water run, object destroyed.
    std::vector<std::string> mClip;

    static void describe(eng::ClassBuilder<ControlAudio>& c);
    static void reset();

    void btnMusic();
    void btnSound();
    void mSoundButton() { play(0); }
    void mSoundNumber() { play(1); }
    void mSoundPass() { play(2); }
    void mSoundWrong() { play(3); }
    void mSoundBomb() { play(4); }
    void mSoundWaterFlush() { play(5); }
    void mSoundWaterRun() { play(6); }
    void mSoundObjDestroy() { play(7); }

    void onCreate() override;
    void onDestroy() override;

private:
    void play(size_t k);
};
