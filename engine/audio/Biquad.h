#pragma once
#include "engine/audio/SoundRecipe.h"

namespace eng {

// Second-order filter after the audio EQ cookbook, in transposed direct form II. The state
// is kept in double so low cutoffs stay stable, and survives a change of cutoff (sweeps).
class Biquad {
public:
    void set(FilterType type, double cutoffHz, double q, double sampleRate);
    void process(float* samples, int n);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

}  // namespace eng
