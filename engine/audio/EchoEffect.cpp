#include "engine/audio/EchoEffect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

EchoEffect::EchoEffect(const Echo& spec, double beatSeconds)
    : spec_(spec),
      delayFrames_(std::max(1, int(std::lround(spec.beats * beatSeconds * AudioClip::kRate)))) {}

double EchoEffect::tailSeconds() const {
    double repeats = spec_.feedback > 0.001 ? std::log(0.001) / std::log(spec_.feedback) : 1.0;
    return std::min((repeats + 1.0) * delayFrames_ / AudioClip::kRate, 6.0);
}

void EchoEffect::apply(const MixBus& send, MixBus& out) const {
    const int n = send.frames();
    if (n == 0 || out.frames() != n || send.channels() != 1 || out.channels() != 2) return;
    const size_t d = size_t(delayFrames_);
    std::vector<float> lineL(d), lineR(d);
    const float fb = float(spec_.feedback);
    const float keep = float(1.0 - std::clamp(spec_.damp, 0.0, 0.99));
    const float level = float(spec_.level);
    const float* in = send.data();
    float* wet = out.data();
    float dullL = 0, dullR = 0;
    size_t pos = 0;
    auto step = [&](int frame, bool write) {
        float delayedL = lineL[pos], delayedR = lineR[pos];
        dullL += keep * (delayedL - dullL);
        dullR += keep * (delayedR - dullR);
        lineL[pos] = in[frame] + fb * dullR;
        lineR[pos] = fb * dullL;
        if (write) {
            wet[2 * frame] += level * delayedL;
            wet[2 * frame + 1] += level * delayedR;
        }
        if (++pos == d) pos = 0;
    };
    // A loop is primed with its own end so the first bars already carry the last bars' echoes.
    int prime = send.loops() ? std::min(n, int(tailSeconds() * AudioClip::kRate)) : 0;
    for (int f = n - prime; f < n; ++f) step(f, false);
    for (int f = 0; f < n; ++f) step(f, true);
}

}  // namespace eng
