/*
 * Keeps one audio manager across screens and plays its effects. The switches are static, so they
 * outlast the object: onCreate turns them into mute states, the button handlers flip them and
 * store them through ControlData, and play checks the sound switch again before each effect.
 */
#include "game/core/ControlAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/runtime/Engine.h"
#include "game/core/ControlData.h"

ControlAudio* ControlAudio::_instance = nullptr;
int32_t ControlAudio::inMusic = 1;
int32_t ControlAudio::inSound = 1;

void ControlAudio::describe(eng::ClassBuilder<ControlAudio>& c) {
    c.field("audioMusic", &ControlAudio::audioMusic)
        .field("audioSound", &ControlAudio::audioSound)
        .field("mClip", &ControlAudio::mClip, 8)
        .handler("btnMusic", &ControlAudio::btnMusic)
        .handler("btnSound", &ControlAudio::btnSound);
}

void ControlAudio::reset() {
    _instance = nullptr;
    inMusic = 1;
    inSound = 1;
}

void ControlAudio::onCreate() {
    // Destroying the copy leaves _instance alone, because onDestroy clears it only for the
    // registered object.
    if (_instance && _instance != this) {
        engine().destroy(&object());
        return;
    }
    _instance = this;
    if (audioMusic) audioMusic->setMute(inMusic != 1);
    if (audioSound) audioSound->setMute(inSound != 1);
    object().root()->setPersistent(true);
}

void ControlAudio::onDestroy() {
    if (_instance == this) _instance = nullptr;
}

void ControlAudio::btnMusic() {
    inMusic = inMusic == 1 ? 0 : 1;
    if (audioMusic) audioMusic->setMute(inMusic != 1);
    ControlData::setAudio();
}

void ControlAudio::btnSound() {
    inSound = inSound == 1 ? 0 : 1;
    if (audioSound) audioSound->setMute(inSound != 1);
    ControlData::setAudio();
}

void ControlAudio::play(size_t k) {
    // An index past the loaded clips is silent: with 5 clips, play(5) does nothing.
    if (inSound != 1 || !audioSound || k >= mClip.size()) return;
    audioSound->playOneShot(mClip[k]);
}
