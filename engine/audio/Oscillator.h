#pragma once
#include <cstdint>

#include "engine/audio/SoundRecipe.h"

namespace eng {

// One waveform with its running phase. Square and saw are band-limited (polyBLEP) so high
// notes do not alias into a hiss.
class Oscillator {
public:
    Oscillator(Wave wave, double duty, uint32_t seed);

    // Fills `out[0..n)` while the phase step (cycles per sample) moves linearly from `step0`
    // to `step1`. With `fmRatio` > 0 a sine at that multiple of the pitch modulates the phase
    // by `fmIndex0..fmIndex1` radians.
    void render(float* out, int n, double step0, double step1, double fmRatio = 0,
                double fmIndex0 = 0, double fmIndex1 = 0);

    // sin(2*pi*cycles), from a table: the synth spends much of its time here.
    static float sine(double cycles);

private:
    template <typename Shape>
    void run(float* out, int n, double step, double dStep, Shape shape);
    template <typename Shape>
    void runModulated(float* out, int n, double step, double dStep, double ratio, double index,
                      double dIndex, Shape shape);
    void noise(float* out, int n);

    Wave wave_;
    double duty_;
    double phase_ = 0, modPhase_ = 0;
    uint32_t noiseState_;
};

}  // namespace eng
