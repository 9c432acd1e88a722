#pragma once
#include <vector>

#include "engine/audio/MixBus.h"
#include "engine/audio/SoundRecipe.h"

namespace eng {

// A ping-pong delay: echoes bounce left and right, each a little duller than the one before,
// the way a room would soften them.
class EchoEffect {
public:
    EchoEffect(const Echo& echo, double beatSeconds);

    // Adds the echoes of the mono `send` bus into the stereo `out`, which has as many frames.
    // On a looping bus the echoes of the loop's end ring on into its start, as they would when
    // the loop plays again.
    void apply(const MixBus& send, MixBus& out) const;
    // How long the echoes stay audible after the last sound.
    double tailSeconds() const;

    // The same echo a stretch of frames at a time, carrying its delay lines from one stretch to
    // the next.
    class Stream {
    public:
        explicit Stream(const EchoEffect& effect);
        // Feeds `count` mono frames; adds their echoes into the stereo `wet` unless null.
        void run(const float* send, float* wet, int count);

    private:
        std::vector<float> lines_;
        size_t delay_;
        float feedback_, keep_, level_;
        float dullL_ = 0, dullR_ = 0;
        size_t pos_ = 0;
    };

private:
    Echo echo_;
    int delayFrames_;
};

}  // namespace eng
