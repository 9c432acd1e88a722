#pragma once
#include "engine/audio/SoundRecipe.h"

namespace eng {

// ADSR level over a voice. The attack is linear; decay and release bend like a natural decay
// but land exactly on their target, so a voice ends on silence, not a click.
class EnvelopeGenerator {
public:
    EnvelopeGenerator(const Envelope& envelope, int gateFrames, double sampleRate);
    // Multiplies the next `n` samples by the envelope.
    void apply(float* samples, int n);
    static int releaseFrames(const Envelope& envelope, double sampleRate);

private:
    enum class Stage { Attack, Decay, Sustain, Release, Done };
    void enter(Stage stage);

    Envelope env_;
    double rate_;
    int gateFrames_;
    int frame_ = 0;
    Stage stage_ = Stage::Attack;
    int stageFrames_ = 0, stageLeft_ = 0;
    double level_ = 0, from_ = 0, to_ = 0;
    double shape_ = 1, shapeStep_ = 1;
};

}  // namespace eng
