/*
 * Plays sounds for an object by looking clips up by name and holding the device's voice handles.
 * The main clip has one voice, replaced on every play, while one-shots gather in a list so they
 * can overlap. Muting and destruction reach both kinds through these handles.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/runtime/Engine.h"

namespace eng {

void AudioSource::describe(ClassBuilder<AudioSource>& c) {
    c.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("playOnStart", &AudioSource::playOnStart)
        .field("mute", &AudioSource::mute)
        .field("volume", &AudioSource::volume);
}

void AudioSource::onStart() {
    if (playOnStart) play();
}

// An unknown clip returns before the stop, so whatever was playing goes on. When muted the clip
// still starts, at volume zero, so unmuting can bring it up midway.
void AudioSource::play() {
    const AudioClip* c = engine().clips().clip(clip);
    if (!c) return;
    stop();
    voice_ = engine().audio().play(*c, loop, mute ? 0.0f : volume);
}

void AudioSource::stop() {
    if (voice_ != AudioDevice::kNoVoice) engine().audio().stop(voice_);
    voice_ = AudioDevice::kNoVoice;
}

bool AudioSource::isPlaying() const {
    return voice_ != AudioDevice::kNoVoice && engine().audio().isPlaying(voice_);
}

void AudioSource::playOneShot(const std::string& clipName) {
    if (mute) return;
    const AudioClip* c = engine().clips().clip(clipName);
    if (!c) return;
    AudioDevice& dev = engine().audio();
    // Handles of finished shots are dropped here, which keeps the list from growing with every
    // shot.
    std::erase_if(shots_, [&](AudioDevice::Voice v) { return !dev.isPlaying(v); });
    shots_.push_back(dev.play(*c, false, volume));
}

void AudioSource::setMute(bool m) {
    mute = m;
    AudioDevice& dev = engine().audio();
    float v = m ? 0.0f : volume;
    if (voice_ != AudioDevice::kNoVoice) dev.setVolume(voice_, v);
    for (auto s : shots_) dev.setVolume(s, v);
}

void AudioSource::onDestroy() {
    stop();
    for (auto s : shots_) engine().audio().stop(s);
    shots_.clear();
}

}  // namespace eng
