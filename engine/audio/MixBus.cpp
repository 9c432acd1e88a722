#include "engine/audio/MixBus.h"

#include <algorithm>
#include <cmath>

namespace eng {

template <typename Mix>
void MixBus::spans(int startFrame, int count, Mix mix) {
    if (frames_ == 0) return;
    int frame = startFrame;
    if (loop_) {
        frame %= frames_;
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
    // Equal-power pan, so a sound keeps its loudness as it moves across.
    double angle = (std::clamp(double(pan), -1.0, 1.0) + 1.0) * M_PI / 4.0;
    const float gl = gain * float(std::cos(angle) * M_SQRT2);
    const float gr = gain * float(std::sin(angle) * M_SQRT2);
    spans(startFrame, int(mono.size()), [&](float* __restrict out, int from, int run) {
        const float* __restrict src = in + from;
        for (int k = 0; k < run; ++k) {
            out[2 * k] += src[k] * gl;
            out[2 * k + 1] += src[k] * gr;
        }
    });
}

void MixBus::addBus(const MixBus& other, int startFrame, float gain) {
    if (other.channels_ != channels_) return;
    const float* in = other.data();
    const int ch = channels_;
    spans(startFrame, other.frames(), [&](float* __restrict out, int from, int run) {
        const float* __restrict src = in + size_t(from) * ch;
        for (int k = 0; k < run * ch; ++k) out[k] += src[k] * gain;
    });
}

float MixBus::peak() const {
    // Eight running maxima rather than one, so the loop is not one long chain of compares.
    constexpr size_t kLanes = 8;
    float lanes[kLanes] = {};
    const float* s = samples_.data();
    const size_t n = samples_.size();
    size_t i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        for (size_t k = 0; k < kLanes; ++k) lanes[k] = std::max(lanes[k], std::fabs(s[i + k]));
    }
    float top = 0;
    for (; i < n; ++i) top = std::max(top, std::fabs(s[i]));
    for (float lane : lanes) top = std::max(top, lane);
    return top;
}

void MixBus::toClip(double peak, AudioClip& clip) const {
    clip.samples.clear();
    if (channels_ != AudioClip::kChannels) return;
    float loudest = this->peak();
    float scale = loudest > 0 ? float(std::clamp(peak, 0.0, 1.0) / loudest * 32767.0) : 0.0f;
    clip.samples.resize(samples_.size());
    const float* in = samples_.data();
    int16_t* out = clip.samples.data();
    // No clamp needed: the scale puts the loudest sample at `peak` of full scale. The offset
    // lets truncation round to nearest for negative values too.
    auto convert = [&](size_t from, size_t to, float gain) {
        for (size_t i = from; i < to; ++i) out[i] = int16_t(int(in[i] * gain + 32768.5f) - 32768);
    };
    // Ten milliseconds is shorter than any tail worth keeping and long enough not to click.
    int fade = loop_ ? 0 : std::min(frames_, int(AudioClip::kRate / 100));
    convert(0, size_t(frames_ - fade) * 2, scale);
    for (int f = frames_ - fade; f < frames_; ++f) {
        float gain = scale * float(frames_ - f - 1) / float(fade);
        convert(size_t(f) * 2, size_t(f) * 2 + 2, gain);
    }
}

}  // namespace eng
