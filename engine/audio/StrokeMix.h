#pragma once
#include <cstdint>
#include <vector>

namespace eng {

// The sounds of one clip, each placed at its frame, mixed a stretch of frames at a time so that
// no whole-clip bus is ever held: the stretch goes straight on into the clip's own samples. A
// looping clip wraps what runs past its end back to its start, so the seam carries on the
// notes that ring across it. Strokes only point at their samples, which must stay until the mix
// has passed the last frame the stroke reaches.
// Every frame sums its strokes in the order they were added, as one bus would.
class StrokeMix {
public:
    StrokeMix(int frames, bool loop) : frames_(frames), loop_(loop) {}

    // A mono sound on the stereo mix, panned -1 (left) .. 1 (right) at equal power.
    void addMono(const std::vector<float>& mono, int atFrame, float gain, float pan);
    // The same for a sound kept as 16-bit steps of `unit`.
    void addMono(const std::vector<int16_t>& steps, float unit, int atFrame, float gain, float pan);
    // A mono sound on the mono send (what an echo hears).
    void addSend(const std::vector<float>& mono, int atFrame, float gain);
    void addSend(const std::vector<int16_t>& steps, float unit, int atFrame, float gain);

    // Add frames [from, from + count) of the mix into `stereo` / of the send into `mono`.
    void mixDry(int from, int count, float* stereo) const;
    void mixSend(int from, int count, float* mono) const;

    int frames() const { return frames_; }
    bool loops() const { return loop_; }
    bool hasSend() const { return !send_.empty(); }

private:
    struct Stroke {
        const float* samples;  // one of these two is set
        const int16_t* steps;
        int frames, at;
        float left, right;  // gains, the unit of steps folded in; the send uses `left` alone
    };
    // Calls `mix(strokeFrame, blockFrame, run)` for each stretch of the stroke that falls in
    // [from, from + count).
    template <typename Mix>
    void overlaps(const Stroke& s, int from, int count, Mix mix) const;

    int frames_;
    bool loop_;
    std::vector<Stroke> dry_, send_;
};

}  // namespace eng
