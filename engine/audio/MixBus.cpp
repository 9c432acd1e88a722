/*
 * Sums voices and other buses into one float buffer without limiting the level, then scales the
 * whole sum to a chosen peak while converting it to 16-bit. `add` and `addBus` both go through
 * `spans`, which cuts a range of frames into contiguous runs, so their inner loops need no wrap
 * test. The scale depends on the loudest sample of the finished sum, so conversion has to follow
 * the last add.
 */
#include "engine/audio/MixBus.h"

#include <algorithm>
#include <cmath>

namespace eng {

// On a looping bus of 100 frames, 30 frames from 90 become mix(frame 90, from 0, 10 frames) and
// mix(frame 0, from 10, 20 frames). A one-shot stops after the first. It needs a start of 0 or
// more, as only a loop folds negative starts back.
template <typename Mix>
void MixBus::spans(int startFrame, int count, Mix mix) {
    if (frames_ == 0) return;
    int frame = startFrame;
    if (loop_) {
        frame %= frames_;
        // The remainder keeps the sign of the start: -10 on 100 frames stays -10 and becomes 90
        // here.
        if (frame < 0) frame += frames_;
    }
    for (int done = 0; done < count;) {
        if (frame >= frames_) {
            if (!loop_) return;
            frame = 0;
        }
        int run = std::min(count - done, frames_ - frame);
        mix(samples_.data() + size_t(frame) * channels_, done, run);
        done += run;
        frame += run;
    }
}

void MixBus::add(const std::vector<float>& mono, int startFrame, float gain, float pan) {
    const float* in = mono.data();
    if (channels_ == 1) {
        spans(startFrame, int(mono.size()), [&](float* __restrict out, int from, int run) {
            const float* __restrict src = in + from;
            for (int k = 0; k < run; ++k) out[k] += src[k] * gain;
        });
        return;
    }
    float gl = 0, gr = 0;
    panGains(gain, pan, gl, gr);
    spans(startFrame, int(mono.size()), [&](float* __restrict out, int from, int run) {
        const float* __restrict src = in + from;
        for (int k = 0; k < run; ++k) {
            out[2 * k] += src[k] * gl;
            out[2 * k + 1] += src[k] * gr;
        }
    });
}

// `other` must be a different bus, since the restrict pointers promise that source and target do
// not overlap. A bus with another channel count is ignored.
void MixBus::addBus(const MixBus& other, int startFrame, float gain) {
    if (other.channels_ != channels_) return;
    const float* in = other.data();
    const int ch = channels_;
    spans(startFrame, other.frames(), [&](float* __restrict out, int from, int run) {
        const float* __restrict src = in + size_t(from) * ch;
        for (int k = 0; k < run * ch; ++k) out[k] += src[k] * gain;
    });
}

// The pan becomes an angle from 0 to a quarter turn. The root of 2 makes the centre leave both
// sides at `gain`; hard left gives 1.41 times `gain` and 0.
void MixBus::panGains(float gain, float pan, float& left, float& right) {
    double angle = (std::clamp(double(pan), -1.0, 1.0) + 1.0) * M_PI / 4.0;
    left = gain * float(std::cos(angle) * M_SQRT2);
    right = gain * float(std::sin(angle) * M_SQRT2);
}

float MixBus::peakOf(const float* s, size_t n) {
    // Eight running maxima rather than one, so the loop is not one long chain of compares.
    constexpr size_t kLanes = 8;
    float lanes[kLanes] = {};
    size_t i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        for (size_t k = 0; k < kLanes; ++k) lanes[k] = std::max(lanes[k], std::fabs(s[i + k]));
    }
    float top = 0;
    for (; i < n; ++i) top = std::max(top, std::fabs(s[i]));
    for (float lane : lanes) top = std::max(top, lane);
    return top;
}

float MixBus::peak() const {
    return peakOf(samples_.data(), samples_.size());
}

void MixBus::toClip(double peak, AudioClip& clip) const {
    clip.samples.clear();
    if (channels_ != AudioClip::kChannels) return;
    clip.samples.resize(samples_.size());
    toSamples(samples_.data(), 0, frames_, frames_, loop_, peak, this->peak(), clip.samples.data());
}

void MixBus::toSamples(const float* in, int first, int count, int total, bool loop, double peak,
                       float loudest, int16_t* out) {
    // `loudest` must cover the whole clip, not just this stretch, or samples could exceed 16 bits.
    // Silence gets a scale of 0 instead of a division by zero.
    float scale = loudest > 0 ? float(std::clamp(peak, 0.0, 1.0) / loudest * 32767.0) : 0.0f;
    // No clamp needed: the scale puts the loudest sample at `peak` of full scale. The offset
    // lets truncation round to nearest for negative values too.
    auto convert = [&](int from, int to, float gain) {
        for (size_t i = size_t(from) * 2; i < size_t(to) * 2; ++i)
            out[i] = int16_t(int(in[i] * gain + 32768.5f) - 32768);
    };
    // Ten milliseconds is shorter than any tail worth keeping and long enough not to click.
    int fade = loop ? 0 : std::min(total, int(AudioClip::kRate / 100));
    // May lie before or after this stretch, hence the clamps below. With total 1000, fade 400,
    // first 500 and count 300 it is 100: 100 frames at full scale, then 200 fading. The clip's
    // last frame gets gain 0.
    int fadeFrom = total - fade - first;  // in this stretch's frames
    convert(0, std::clamp(fadeFrom, 0, count), scale);
    for (int f = std::max(0, fadeFrom); f < count; ++f) {
        float gain = scale * float(total - (first + f) - 1) / float(fade);
        convert(f, f + 1, gain);
    }
}

}  // namespace eng
