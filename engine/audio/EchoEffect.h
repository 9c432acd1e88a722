#pragma once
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

private:
    Echo echo_;
    int delayFrames_;
};

}  // namespace eng
