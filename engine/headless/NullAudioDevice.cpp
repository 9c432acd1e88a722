/*
 * Keeps a list of voices in place of sound output: a voice counts as playing exactly while its
 * entry exists. Time moves only through advance(), so without those calls a one-shot never ends.
 */
#include "engine/headless/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace eng {

AudioDevice::Voice NullAudioDevice::play(const AudioClip& clip, bool loop, float volume) {
    played_.push_back(clip.name);
    // Handles are never reused, so a stale one can never reach a newer voice.
    Voice v = ++lastVoice_;
    voices_.push_back({v, clip.name, loop, std::clamp(volume, 0.0f, 1.0f), 0.0, clip.seconds()});
    return v;
}

namespace {
// A template so that the const and non-const lookups share one search. The pointer points into the
// vector and holds only until a voice is added or removed.
template <typename Voices>
auto* findVoice(Voices& voices, AudioDevice::Voice voice) {
    auto it = std::find_if(voices.begin(), voices.end(),
                           [voice](const auto& v) { return v.voice == voice; });
    return it == voices.end() ? nullptr : &*it;
}
}  // namespace

NullAudioDevice::VoiceInfo* NullAudioDevice::find(Voice voice) {
    return findVoice(voices_, voice);
}

const NullAudioDevice::VoiceInfo* NullAudioDevice::voice(Voice voice) const {
    return findVoice(voices_, voice);
}

void NullAudioDevice::setVolume(Voice voice, float volume) {
    if (VoiceInfo* v = find(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void NullAudioDevice::stop(Voice voice) {
    std::erase_if(voices_, [voice](const VoiceInfo& v) { return v.voice == voice; });
}

bool NullAudioDevice::isPlaying(Voice voice) const {
    return this->voice(voice) != nullptr;
}

void NullAudioDevice::advance(double seconds) {
    for (VoiceInfo& v : voices_) {
        v.position += std::max(seconds, 0.0);
        // A 2 s loop at 1.9 s moved on by 0.3 s lands at 0.2 s.
        if (v.loop && v.length > 0) v.position = std::fmod(v.position, v.length);
    }
    // An empty clip has nothing to loop over, so it ends like a one-shot.
    std::erase_if(voices_, [](const VoiceInfo& v) {
        return (!v.loop || v.length <= 0) && v.position >= v.length;
    });
}

}  // namespace eng
