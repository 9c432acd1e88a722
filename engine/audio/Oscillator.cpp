/*
 * Generates a waveform block by block, keeping phase and noise state between calls so that blocks
 * join without a click. `render` picks the shape and passes it to `run`, or to `runModulated` when
 * there is an FM ratio; as a template argument the shape can be inlined into the sample loop.
 * Phases are counted in cycles rather than radians and brought back below 1 after each sample,
 * which the sine table and the shapes rely on.
 */
#include "engine/audio/Oscillator.h"

#include <array>
#include <cmath>

namespace eng {
namespace {

constexpr int kSineBits = 12;
constexpr int kSineSize = 1 << kSineBits;

// The extra last entry lets interpolation read i + 1 from the final interval. The static is built
// once, even if several threads arrive together.
const std::array<float, kSineSize + 1>& sineTable() {
    static const auto table = [] {
        std::array<float, kSineSize + 1> t{};
        for (int i = 0; i <= kSineSize; ++i) t[i] = float(std::sin(2.0 * M_PI * i / kSineSize));
        return t;
    }();
    return table;
}

// The fractional part, without a libm call in the sample loop.
inline double wrap(double phase) {
    // The cast truncates toward zero, so a negative phase needs the correction below: -0.25
    // becomes 0.75.
    double w = phase - double(int64_t(phase));
    return w < 0 ? w + 1.0 : w;
}

// For a phase already in [0, 1).
inline float unitSine(const float* table, double phase) {
    // Phase 0.3 gives 1228.8: entry 1228 plus 0.8 of the way to the next.
    double x = phase * kSineSize;
    int i = int(x);
    float frac = float(x - i);
    return table[i] + (table[i + 1] - table[i]) * frac;
}

inline float tableSine(const float* table, double cycles) {
    return unitSine(table, wrap(cycles));
}

// The polyBLEP residual that rounds off a unit step at phase 0.
inline double blep(double t, double dt) {
    // `dt` is the phase step, so one sample on each side of the edge is corrected. The residual
    // runs from -1 to 0 after the edge and from 0 to 1 before it.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

Oscillator::Oscillator(Wave wave, double duty, uint32_t seed)
    : wave_(wave), duty_(duty), noiseState_(seed ? seed * 2654435761u : 0x9e3779b9u) {
    // Xorshift never leaves zero, which would make the noise silent.
    if (noiseState_ == 0) noiseState_ = 1;
}

float Oscillator::sine(double cycles) {
    return tableSine(sineTable().data(), cycles);
}

template <typename Shape>
void Oscillator::run(float* out, int n, double step, double dStep, Shape shape) {
    double phase = phase_;
    for (int i = 0; i < n; ++i) {
        out[i] = shape(phase, step);
        phase += step;
        if (phase >= 1.0) phase -= 1.0;
        step += dStep;
    }
    phase_ = phase;
}

template <typename Shape>
void Oscillator::runModulated(float* out, int n, double step, double dStep, double ratio,
                              double index, double dIndex, Shape shape) {
    const float* table = sineTable().data();
    double phase = phase_, mod = modPhase_;
    for (int i = 0; i < n; ++i) {
        // The modulation offsets only the phase that is read, not the running one, so it does not
        // build up. The offset can be negative or exceed a cycle, hence the wrap.
        out[i] = shape(wrap(phase + index * unitSine(table, mod)), step);
        phase += step;
        if (phase >= 1.0) phase -= 1.0;
        // Scaled from the current step, so the modulator follows a pitch glide. A high ratio can
        // pass several cycles in one sample, hence the loop after it.
        mod += step * ratio;
        while (mod >= 1.0) mod -= 1.0;
        step += dStep;
        index += dIndex;
    }
    phase_ = phase;
    modPhase_ = mod;
}

void Oscillator::noise(float* out, int n) {
    uint32_t x = noiseState_;
    for (int i = 0; i < n; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // Read as signed and divided by 2^31, the state spans -1 to 1.
        out[i] = float(int32_t(x)) * (1.0f / 2147483648.0f);
    }
    noiseState_ = x;
}

void Oscillator::render(float* out, int n, double step0, double step1, double fmRatio,
                        double fmIndex0, double fmIndex1) {
    if (n <= 0) return;
    // Noise has no pitch: steps and FM settings are ignored and the phases stay put.
    if (wave_ == Wave::Noise) return noise(out, n);
    const float* table = sineTable().data();
    const double duty = duty_;
    auto sine = [table](double p, double) { return unitSine(table, p); };
    // The plain ramp drops from 1 to -1 at the wrap; less the residual, both sides of the drop
    // meet near 0.
    auto saw = [](double p, double dt) { return float(2.0 * p - 1.0 - blep(p, dt)); };
    // Has corners but no jumps, so it goes without a residual.
    auto triangle = [](double p, double) { return float(1.0 - 4.0 * std::fabs(p - 0.5)); };
    auto square = [duty](double p, double dt) {
        // Less the pulse's average, so a narrow pulse carries no DC to click at its ends.
        double v = (p < duty ? 1.0 : -1.0) - (2.0 * duty - 1.0);
        // The rise is at phase 0 and the fall at `duty`, which the second residual shifts to 0. A
        // duty of 0.25 gives 1.5 for a quarter of the cycle and -0.5 for the rest, averaging 0.
        return float(v + blep(p, dt) - blep(wrap(p + 1.0 - duty), dt));
    };
    double dStep = (step1 - step0) / n;
    if (fmRatio > 0) {
        constexpr double kCyclesPerRadian = 1.0 / (2.0 * M_PI);
        double index = fmIndex0 * kCyclesPerRadian;
        double dIndex = (fmIndex1 - fmIndex0) * kCyclesPerRadian / n;
        switch (wave_) {
            case Wave::Sine:
                return runModulated(out, n, step0, dStep, fmRatio, index, dIndex, sine);
            case Wave::Saw:
                return runModulated(out, n, step0, dStep, fmRatio, index, dIndex, saw);
            case Wave::Square:
                return runModulated(out, n, step0, dStep, fmRatio, index, dIndex, square);
            case Wave::Triangle:
                return runModulated(out, n, step0, dStep, fmRatio, index, dIndex, triangle);
            case Wave::Noise:
                return;
        }
    }
    switch (wave_) {
        case Wave::Sine:
            return run(out, n, step0, dStep, sine);
        case Wave::Saw:
            return run(out, n, step0, dStep, saw);
        case Wave::Square:
            return run(out, n, step0, dStep, square);
        case Wave::Triangle:
            return run(out, n, step0, dStep, triangle);
        case Wave::Noise:
            return;
    }
}

}  // namespace eng
