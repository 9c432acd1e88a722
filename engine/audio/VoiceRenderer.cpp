/*
 * Renders a voice in blocks of up to 32 frames: the oscillator fills the output buffer, then
 * filters, envelope and tremolo work over the same samples in place. Pitch step, FM index and
 * tremolo level are worked out at block edges, and the end value of one block starts the next, so
 * they join without a jump. Oscillator and envelope are told no position, so blocks must run in
 * order from frame 0.
 */
#include "engine/audio/VoiceRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Biquad.h"
#include "engine/audio/EnvelopeGenerator.h"
#include "engine/audio/Oscillator.h"

namespace eng {
namespace {

// How much of an LFO is in at time t: none until its delay has passed, then fading in over
// as long again, the way a player eases into vibrato on a held note.
double lfoFade(const Lfo& lfo, double t) {
    // With a delay of 0.5 s this gives 0 at 0.5 s, 0.5 at 0.75 s and 1 from 1 s on. A delay of 0
    // must skip the division.
    return lfo.delay > 0 ? std::clamp((t - lfo.delay) / lfo.delay, 0.0, 1.0) : 1.0;
}

// An LFO's swing at time t, -depth..depth.
double lfoAt(const Lfo& lfo, double t) {
    if (!lfo.active()) return 0.0;
    return lfo.depth * lfoFade(lfo, t) * Oscillator::sine(lfo.rate * t);
}

class VoiceProcess {
public:
    VoiceProcess(const VoiceParams& v, double gateSeconds, double noteHz)
        : v_(v),
          noteHz_(noteHz),
          osc_(v.wave, v.duty, v.seed),
          env_(v.env, VoiceRenderer::framesOf(gateSeconds), VoiceRenderer::kRate),
          filters_(v.filters.size()) {
        for (size_t f = 0; f < v.filters.size(); ++f)
            filters_[f].resize(size_t(v.filters[f].stages));
    }

    void run(std::vector<float>& out) {
        const int total = int(out.size());
        double step0 = stepAt(0.0);
        double index0 = v_.fmIndex.at(0.0);
        float trem0 = tremoloAt(0.0);
        for (int start = 0; start < total; start += VoiceRenderer::kBlock) {
            int n = std::min(VoiceRenderer::kBlock, total - start);
            double t1 = (start + n) / VoiceRenderer::kRate;
            double step1 = stepAt(t1);
            double index1 = v_.fmIndex.at(t1);
            float* block = out.data() + start;
            osc_.render(block, n, step0, step1, v_.fmRatio, index0, index1);
            // One set of coefficients serves the whole block, so the cutoff is taken at the
            // block's middle.
            filterBlock(block, n, (start + 0.5 * n) / VoiceRenderer::kRate, start == 0);
            env_.apply(block, n);
            float trem1 = tremoloAt(t1);
            if (v_.tremolo.active()) {
                float dTrem = (trem1 - trem0) / n;
                // The ramp stops one step short of trem1, which the next block's first frame takes
                // up.
                for (int i = 0; i < n; ++i) block[i] *= trem0 + dTrem * i;
            }
            step0 = step1;
            index0 = index1;
            trem0 = trem1;
        }
    }

private:
    double stepAt(double t) const {
        double hz = noteHz_ > 0 && !v_.ownPitch ? noteHz_ : v_.freq.at(t);
        double semis = v_.pitch.at(t) + lfoAt(v_.vibrato, t);
        // The step is in cycles a frame: 440 Hz raised 12 semitones is 880 / 44100, about 0.02.
        // The cap of 0.5 is half the sample rate, the highest pitch the rate can hold.
        return std::min(hz * std::exp2(semis / 12.0) / VoiceRenderer::kRate, 0.5);
    }

    float tremoloAt(double t) const {
        if (!v_.tremolo.active()) return 1.0f;
        // Dips from full level by up to `depth`, never above it.
        const Lfo& lfo = v_.tremolo;
        double swing = Oscillator::sine(lfo.rate * t);
        // With depth 0.4 fully faded in, a swing of 1 gives 1.0 and a swing of -1 gives 0.6.
        return float(1.0 - lfo.depth * lfoFade(lfo, t) * 0.5 * (1.0 - swing));
    }

    void filterBlock(float* block, int n, double t, bool first) {
        for (size_t f = 0; f < filters_.size(); ++f) {
            const FilterParams& filter = v_.filters[f];
            // A steady filter is set in the first block only; after that hz stays 0 and is not
            // used.
            bool moved = first || !filter.cutoff.isConstant() || filter.wobble.active();
            double hz = moved ? filter.cutoff.at(t) * std::exp2(lfoAt(filter.wobble, t)) : 0.0;
            for (Biquad& stage : filters_[f]) {
                if (moved) stage.set(filter.type, hz, filter.q, VoiceRenderer::kRate);
                stage.process(block, n);
            }
        }
    }

    // Held by reference, so the voice must outlive the process.
    const VoiceParams& v_;
    double noteHz_;
    Oscillator osc_;
    EnvelopeGenerator env_;
    std::vector<std::vector<Biquad>> filters_;
};

}  // namespace

int VoiceRenderer::frames(const VoiceParams& voice, double gateSeconds) {
    // A voice that decays to nothing is silent from then on, however long the key is held.
    double sounding = voice.env.sustain > 0
                          ? gateSeconds
                          : std::min(gateSeconds, voice.env.attack + voice.env.decay);
    return framesOf(std::max(sounding, 0.0)) + EnvelopeGenerator::releaseFrames(voice.env, kRate);
}

std::vector<float> VoiceRenderer::render(const VoiceParams& voice, double gateSeconds,
                                         double noteHz) {
    std::vector<float> out(size_t(frames(voice, gateSeconds)));
    VoiceProcess(voice, gateSeconds, noteHz).run(out);
    return out;
}

}  // namespace eng
