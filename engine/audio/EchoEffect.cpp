/*
 * Adds stereo echoes of a mono signal using two delay lines that feed each other. Input enters the
 * left line only, so the first echo is heard left, the next right, and so on, each crossing scaled
 * by the feedback and dulled by a one-pole low pass. The whole-bus call is a short-lived stream
 * run over the bus, so both ways of use share the same loop.
 */
#include "engine/audio/EchoEffect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

// At least one frame of delay, since a line of length zero could never advance or wrap.
EchoEffect::EchoEffect(const Echo& echo, double beatSeconds)
    : echo_(echo),
      delayFrames_(std::max(1, int(std::lround(echo.beats * beatSeconds * AudioClip::kRate)))) {}

// Counts the repeats until the level falls to a thousandth. Feedback 0.5 takes about 10, so with a
// delay of 0.25 seconds the tail is about 11 * 0.25 = 2.7 seconds; the cap is 6.
double EchoEffect::tailSeconds() const {
    double repeats = echo_.feedback > 0.001 ? std::log(0.001) / std::log(echo_.feedback) : 1.0;
    return std::min((repeats + 1.0) * delayFrames_ / AudioClip::kRate, 6.0);
}

// One buffer holds both lines, left half first. A damp of 0 makes keep_ 1, which passes echoes on
// undulled.
EchoEffect::Stream::Stream(const EchoEffect& effect)
    : lines_(2 * size_t(effect.delayFrames_)),
      delay_(size_t(effect.delayFrames_)),
      feedback_(float(effect.echo_.feedback)),
      keep_(float(1.0 - std::clamp(effect.echo_.damp, 0.0, 0.99))),
      level_(float(effect.echo_.level)) {}

void EchoEffect::Stream::run(const float* in, float* wet, int count) {
    const size_t d = delay_;
    float* lineL = lines_.data();
    float* lineR = lines_.data() + d;
    // In stretches that stop where the delay lines wrap.
    for (int f = 0; f < count;) {
        int stretch = std::min(count - f, int(d - pos_));
        for (int k = 0; k < stretch; ++k, ++f) {
            // Both old samples must be read before the lines are overwritten, as each slot holds
            // the signal from exactly one delay ago.
            float delayedL = lineL[pos_ + k], delayedR = lineR[pos_ + k];
            dullL_ += keep_ * (delayedL - dullL_);
            dullR_ += keep_ * (delayedR - dullR_);
            lineL[pos_ + k] = in[f] + feedback_ * dullR_;
            lineR[pos_ + k] = feedback_ * dullL_;
            if (wet) {
                wet[2 * f] += level_ * delayedL;
                wet[2 * f + 1] += level_ * delayedR;
            }
        }
        pos_ = (pos_ + size_t(stretch)) % d;
    }
}

void EchoEffect::apply(const MixBus& send, MixBus& out) const {
    const int n = send.frames();
    if (n == 0 || out.frames() != n || send.channels() != 1 || out.channels() != 2) return;
    Stream stream(*this);
    // A loop is primed with its own end so the first bars already carry the last bars' echoes.
    int prime = send.loops() ? std::min(n, int(tailSeconds() * AudioClip::kRate)) : 0;
    // The priming run has no output; it only fills the delay lines, which the real run then starts
    // from.
    stream.run(send.data() + (n - prime), nullptr, prime);
    stream.run(send.data(), out.data(), n);
}

}  // namespace eng
