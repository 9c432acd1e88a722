#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace eng {

// Every voice the tracks of a recipe play, rendered up front. Songs repeat the same notes many
// times: each distinct voice is rendered once, so striking it again is a single add, and a
// chord is the strike of each of its notes. Voices do not depend on each other, so they are
// rendered on several threads.
class NoteCache {
public:
    // One note or chord of a track: its notes share start, length and velocity.
    struct Strike {
        double seconds = 0, gate = 0;
        float gain = 1;
        std::vector<double> midis;
    };
    static std::vector<Strike> strikesOf(const SoundRecipe& recipe, const Track& track);
    // Where a layer sits when its track is panned.
    static float panOf(const VoiceParams& layer, float trackPan);

    // A rendered voice as 16-bit steps of `unit`, its loudest sample at full scale. A song
    // holds every voice it plays for the whole mix: as floats, twice the memory. A step lies
    // 96 dB under the voice's own peak, and a voice is mixed at most as loud as the clip's
    // loudest sample, so the steps stay below the last bit of the finished clip.
    struct Voice {
        std::vector<int16_t> steps;
        float unit = 0;
        int lastFrame = 0;  // the last frame of the clip any strike of it reaches, plus one
    };

    // `clipFrames` is the length of the clip the voices are mixed into.
    NoteCache(const SoundRecipe& recipe, unsigned workers, int clipFrames);

    // Must have been played by one of the recipe's tracks.
    const Voice& voice(const VoiceParams& layer, double midi, double gate) const;
    // Frees the voices that no frame from `mixed` on needs: a clip is mixed from its first
    // frame to its last, and a loop's strikes that ring past its end are heard at its start,
    // before any of them.
    void release(int mixed);
    // What the voices take.
    size_t bytes() const;

private:
    using VoiceKey = std::tuple<const VoiceParams*, double, int>;

    static constexpr size_t kTrimEveryBytes = size_t(256) << 10;

    std::map<VoiceKey, Voice> voices_;
    size_t releasedBytes_ = 0;  // since the heap was last trimmed
};

}  // namespace eng
