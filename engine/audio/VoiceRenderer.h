#pragma once
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace eng {

// Renders one voice (oscillator, filters, envelope) to mono. Pitch, cutoff and modulation
// move at a control rate of one value per block and glide in between.
class VoiceRenderer {
public:
    static constexpr double kRate = 44100.0;
    static constexpr int kBlock = 32;

    // `gateSeconds` is how long the key is held; the release follows. An instrument layer
    // without a pitch of its own plays at `noteHz`.
    static std::vector<float> render(const VoiceParams& voice, double gateSeconds,
                                     double noteHz = 0);
    static int frames(const VoiceParams& voice, double gateSeconds);
    static int framesOf(double seconds) { return int(seconds * kRate + 0.5); }
};

}  // namespace eng
