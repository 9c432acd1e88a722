/*
 * Keeps a list of strokes, each a pointer to a rendered voice with its place and gains, and sums
 * them only when a span of frames is asked for. Adding a stroke copies no samples, so the vectors
 * must stay alive and unmoved until the last span touching them is mixed. The mix functions add to
 * the buffer they are given, so the caller clears it first.
 */
#include "engine/audio/StrokeMix.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/MixBus.h"

namespace eng {

template <typename Mix>
void StrokeMix::overlaps(const Stroke& s, int from, int count, Mix mix) const {
    // A loop of zero frames would divide by zero in the wrap below.
    if (frames_ <= 0 || s.frames <= 0) return;
    long start = s.at, end = long(s.at) + s.frames;
    if (loop_) {
        start %= frames_;
        if (start < 0) start += frames_;
        end = start + s.frames;
    }
    // Each pass of the loop over the stroke; a one-shot has only the first.
    for (long lap = 0; lap * frames_ + from < end; ++lap) {
        // In a loop of 100 frames, a stroke of 30 at 90 ends at 120. For frames 0 to 50, lap 1
        // gives lo 100 and hi 120, so 20 frames from stroke offset 10 go to buffer offset 0.
        long lo = std::max(start, lap * frames_ + from);
        long hi = std::min(end, lap * frames_ + from + count);
        if (lo < hi) mix(int(lo - start), int(lo - lap * frames_ - from), int(hi - lo));
        if (!loop_) break;
    }
}

void StrokeMix::addMono(const std::vector<float>& mono, int atFrame, float gain, float pan) {
    float left = 0, right = 0;
    MixBus::panGains(gain, pan, left, right);
    dry_.push_back({mono.data(), nullptr, int(mono.size()), atFrame, left, right});
}

// The unit that scales the steps is folded into the gains, leaving one multiplication per channel
// and frame.
void StrokeMix::addMono(const std::vector<int16_t>& steps, float unit, int atFrame, float gain,
                        float pan) {
    float left = 0, right = 0;
    MixBus::panGains(gain, pan, left, right);
    dry_.push_back({nullptr, steps.data(), int(steps.size()), atFrame, left * unit, right * unit});
}

// A send is mono, so both gains are equal and mixSend() reads just the left one.
void StrokeMix::addSend(const std::vector<float>& mono, int atFrame, float gain) {
    send_.push_back({mono.data(), nullptr, int(mono.size()), atFrame, gain, gain});
}

void StrokeMix::addSend(const std::vector<int16_t>& steps, float unit, int atFrame, float gain) {
    send_.push_back({nullptr, steps.data(), int(steps.size()), atFrame, gain * unit, gain * unit});
}

namespace {

template <typename Sample>
void addPanned(const Sample* __restrict in, int run, float left, float right,
               float* __restrict out) {
    for (int k = 0; k < run; ++k) {
        out[2 * k] += float(in[k]) * left;
        out[2 * k + 1] += float(in[k]) * right;
    }
}

template <typename Sample>
void addScaled(const Sample* __restrict in, int run, float gain, float* __restrict out) {
    for (int k = 0; k < run; ++k) out[k] += float(in[k]) * gain;
}

}  // namespace

void StrokeMix::mixDry(int from, int count, float* stereo) const {
    for (const Stroke& s : dry_) {
        overlaps(s, from, count, [&](int src, int dst, int run) {
            // dst counts frames, and a stereo frame takes two floats.
            float* out = stereo + size_t(dst) * 2;
            if (s.samples) {
                addPanned(s.samples + src, run, s.left, s.right, out);
            } else {
                addPanned(s.steps + src, run, s.left, s.right, out);
            }
        });
    }
}

void StrokeMix::mixSend(int from, int count, float* mono) const {
    for (const Stroke& s : send_) {
        overlaps(s, from, count, [&](int src, int dst, int run) {
            if (s.samples) {
                addScaled(s.samples + src, run, s.left, mono + dst);
            } else {
                addScaled(s.steps + src, run, s.left, mono + dst);
            }
        });
    }
}

}  // namespace eng
