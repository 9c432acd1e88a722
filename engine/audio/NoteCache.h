#pragma once
#include <map>
#include <tuple>
#include <vector>

#include "engine/audio/MixBus.h"
#include "engine/audio/SoundRecipe.h"

namespace eng {

// Everything the tracks of a recipe play, rendered up front. Songs repeat the same notes many
// times: each distinct voice is rendered once and each distinct chord mixed once, so striking
// it again is a single add. Voices do not depend on each other, so they are rendered on
// several threads.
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

    NoteCache(const SoundRecipe& recipe, unsigned workers);

    // Both must have been played by one of the recipe's tracks.
    const std::vector<float>& voice(const VoiceParams& layer, double midi, double gate) const;
    const MixBus& chord(const Instrument& instrument, float pan, const std::vector<double>& midis,
                        double gate) const;

private:
    using VoiceKey = std::tuple<const VoiceParams*, double, int>;
    using ChordKey = std::tuple<const Instrument*, float, std::vector<double>, int>;

    std::map<VoiceKey, std::vector<float>> voices_;
    std::map<ChordKey, MixBus> chords_;
};

}  // namespace eng
