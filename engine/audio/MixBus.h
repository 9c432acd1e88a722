#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

// A float bus that voices are added into, mono or interleaved stereo. A looping bus wraps
// whatever runs past its end back to its start, so the loop seam carries on the notes that
// ring across it.
class MixBus {
public:
    MixBus(int frames, int channels, bool loop)
        : frames_(frames), channels_(channels), loop_(loop), samples_(size_t(frames) * channels) {}

    // Adds a mono sound from `startFrame` on: panned (-1 left .. 1 right) on a stereo bus.
    void add(const std::vector<float>& mono, int startFrame, float gain, float pan = 0);
    // Adds a bus of the same channel count that does not loop.
    void addBus(const MixBus& other, int startFrame, float gain);

    int frames() const { return frames_; }
    int channels() const { return channels_; }
    bool loops() const { return loop_; }
    const float* data() const { return samples_.data(); }
    float* data() { return samples_.data(); }
    float peak() const;

    // Scales a stereo bus so its loudest sample sits at `peak` (0..1) and stores it as 16-bit.
    // A one-shot also fades its last few milliseconds so a cut-off tail does not click.
    void toClip(double peak, AudioClip& clip) const;

    // Equal-power pan, so a sound keeps its loudness as it moves across.
    static void panGains(float gain, float pan, float& left, float& right);
    // The loudest magnitude among n samples.
    static float peakOf(const float* samples, size_t n);
    // What toClip does, a stretch of `count` stereo frames at a time: frames [first, first +
    // count) of a clip of `total` frames whose loudest sample is `loudest`.
    static void toSamples(const float* stereo, int first, int count, int total, bool loop,
                          double peak, float loudest, int16_t* out);

private:
    // Calls `mix(out, from, count)` for each stretch of frames that `count` frames starting at
    // `startFrame` cover, wrapping or clipping at the end.
    template <typename Mix>
    void spans(int startFrame, int count, Mix mix);

    int frames_, channels_;
    bool loop_;
    std::vector<float> samples_;
};

}  // namespace eng
