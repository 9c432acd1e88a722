#include "engine/audio/StrokeMix.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/MixBus.h"

namespace eng {

template <typename Mix>
void StrokeMix::overlaps(const Stroke& s, int from, int count, Mix mix) const {
    if (frames_ <= 0 || s.frames <= 0) return;
    long start = s.at, end = long(s.at) + s.frames;
    if (loop_) {
        start %= frames_;
        if (start < 0) start += frames_;
        end = start + s.frames;
    }
    // Each pass of the loop over the stroke; a one-shot has only the first.
    for (long lap = 0; lap * frames_ + from < end; ++lap) {
        long lo = std::max(start, lap * frames_ + from);
        long hi = std::min(end, lap * frames_ + from + count);
        if (lo < hi) mix(int(lo - start), int(lo - lap * frames_ - from), int(hi - lo));
        if (!loop_) break;
    }
}

void StrokeMix::addMono(const std::vector<float>& mono, int atFrame, float gain, float pan) {
    float left = 0, right = 0;
    MixBus::panGains(gain, pan, left, right);
    dry_.push_back({mono.data(), int(mono.size()), atFrame, left, right, false});
}

void StrokeMix::addStereo(const float* stereo, int frames, int atFrame, float gain) {
    dry_.push_back({stereo, frames, atFrame, gain, gain, true});
}

void StrokeMix::addSend(const std::vector<float>& mono, int atFrame, float gain) {
    send_.push_back({mono.data(), int(mono.size()), atFrame, gain, gain, false});
}

void StrokeMix::mixDry(int from, int count, float* stereo) const {
    for (const Stroke& s : dry_) {
        overlaps(s, from, count, [&](int src, int dst, int run) {
            float* __restrict out = stereo + size_t(dst) * 2;
            if (s.stereo) {
                const float* __restrict in = s.samples + size_t(src) * 2;
                for (int k = 0; k < run * 2; ++k) out[k] += in[k] * s.left;
                return;
            }
            const float* __restrict in = s.samples + src;
            for (int k = 0; k < run; ++k) {
                out[2 * k] += in[k] * s.left;
                out[2 * k + 1] += in[k] * s.right;
            }
        });
    }
}

void StrokeMix::mixSend(int from, int count, float* mono) const {
    for (const Stroke& s : send_) {
        overlaps(s, from, count, [&](int src, int dst, int run) {
            float* __restrict out = mono + dst;
            const float* __restrict in = s.samples + src;
            for (int k = 0; k < run; ++k) out[k] += in[k] * s.left;
        });
    }
}

}  // namespace eng
