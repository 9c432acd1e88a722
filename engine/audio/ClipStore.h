#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

// Where a clip's samples go while it is mixed, a stretch at a time. The mix only knows the
// clip's scale once its loudest sample is known, so it goes twice: first each stretch is put
// as mixed, in order, then each is taken back, made final in place and put again, in order.
// A store need never hold the whole clip: only the stretch it has handed out.
class ClipStore {
public:
    virtual ~ClipStore() = default;
    // Called first, with the length of the clip in samples.
    virtual void open(size_t samples) = 0;
    // Samples [at, at + n) to be filled with the stretch as mixed.
    virtual int16_t* draft(size_t at, size_t n) = 0;
    // The same samples again, as they were put, to be made final.
    virtual int16_t* reopen(size_t at, size_t n) = 0;
    // The samples last handed out are filled.
    virtual void put() = 0;
};

// The clip's own samples.
class ClipSamples : public ClipStore {
public:
    explicit ClipSamples(AudioClip& clip) : samples_(clip.samples) {}
    void open(size_t samples) override {
        samples_.clear();
        // Grown a stretch at a time, so the clip's pages come in as the voices behind them go.
        samples_.reserve(samples);
    }
    int16_t* draft(size_t at, size_t n) override {
        samples_.resize(at + n);
        return samples_.data() + at;
    }
    int16_t* reopen(size_t at, size_t) override { return samples_.data() + at; }
    void put() override {}

private:
    std::vector<int16_t>& samples_;
};

}  // namespace eng
