#include "engine/audio/EchoEffect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

EchoEffect::EchoEffect(const Echo& echo, double beatSeconds)
    : echo_(echo),
      delayFrames_(std::max(1, int(std::lround(echo.beats * beatSeconds * AudioClip::kRate)))) {}

double EchoEffect::tailSeconds() const {
    double repeats = echo_.feedback > 0.001 ? std::log(0.001) / std::log(echo_.feedback) : 1.0;
    return std::min((repeats + 1.0) * delayFrames_ / AudioClip::kRate, 6.0);
}

void EchoEffect::apply(const MixBus& send, MixBus& out) const {
    const int n = send.frames();
    if (n == 0 || out.frames() != n || send.channels() != 1 || out.channels() != 2) return;
    const size_t d = size_t(delayFrames_);
    std::vector<float> lines(2 * d);
    float* lineL = lines.data();
    float* lineR = lines.data() + d;
    const float fb = float(echo_.feedback);
    const float keep = float(1.0 - std::clamp(echo_.damp, 0.0, 0.99));
    const float level = float(echo_.level);
    const float* in = send.data();
    float* wet = out.data();
    float dullL = 0, dullR = 0;
    size_t pos = 0;
    // Frames [from, to), in stretches that stop where the delay lines wrap.
    auto run = [&](int from, int to, bool write) {
        for (int f = from; f < to;) {
            int stretch = std::min(to - f, int(d - pos));
            for (int k = 0; k < stretch; ++k, ++f) {
                float delayedL = lineL[pos + k], delayedR = lineR[pos + k];
                dullL += keep * (delayedL - dullL);
                dullR += keep * (delayedR - dullR);
                lineL[pos + k] = in[f] + fb * dullR;
                lineR[pos + k] = fb * dullL;
                if (write) {
                    wet[2 * f] += level * delayedL;
                    wet[2 * f + 1] += level * delayedR;
                }
            }
            pos = (pos + size_t(stretch)) % d;
        }
    };
    // A loop is primed with its own end so the first bars already carry the last bars' echoes.
    int prime = send.loops() ? std::min(n, int(tailSeconds() * AudioClip::kRate)) : 0;
    run(n - prime, n, false);
    run(0, n, true);
}

}  // namespace eng
