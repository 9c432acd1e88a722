/*
 * Filters a block of samples in place with a second-order low, high or band pass. Setting the
 * filter only recomputes coefficients, and the two state values carry over between blocks, so a
 * sound can be processed in pieces with the cutoff moved in between.
 */
#include "engine/audio/Biquad.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Biquad::set(FilterType type, double cutoffHz, double q, double sampleRate) {
    // The upper limit stays below half the sample rate, 19845 Hz at 44100; the floor on q below
    // avoids a division by zero.
    double f = std::clamp(cutoffHz, 10.0, sampleRate * 0.45);
    double w0 = 2.0 * M_PI * f / sampleRate;
    double cosW = std::cos(w0);
    double alpha = std::sin(w0) / (2.0 * std::max(q, 0.05));
    double a0 = 1.0 + alpha;
    double b0 = 0, b1 = 0, b2 = 0;
    switch (type) {
        case FilterType::LowPass:
            b0 = b2 = (1.0 - cosW) / 2.0;
            b1 = 1.0 - cosW;
            break;
        case FilterType::HighPass:
            b0 = b2 = (1.0 + cosW) / 2.0;
            b1 = -(1.0 + cosW);
            break;
        case FilterType::BandPass:
            b0 = alpha;
            b2 = -alpha;
            break;
    }
    // Dividing by a0 lets the sample loop do without it. For the low pass the gain at 0 Hz comes
    // out as 2(1 - cosW) / 2(1 - cosW) = 1.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0 * cosW / a0;
    a2_ = (1.0 - alpha) / a0;
}

void Biquad::process(float* samples, int n) {
    double z1 = z1_, z2 = z2_;
    for (int i = 0; i < n; ++i) {
        double x = samples[i];
        double y = b0_ * x + z1;
        z1 = b1_ * x - a1_ * y + z2;
        z2 = b2_ * x - a2_ * y;
        samples[i] = float(y);
    }
    z1_ = z1;
    z2_ = z2;
}

}  // namespace eng
