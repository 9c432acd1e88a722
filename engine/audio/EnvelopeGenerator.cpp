/*
 * Multiplies a stream of samples by an attack, decay, sustain and release gain, keeping its place
 * between calls so a voice can be shaped in blocks of any size. `enter` sets up the length and
 * curve of a stage; `apply` runs the current stage up to its end, the gate or the end of the
 * block, whichever comes first, then moves on. Blocks must be passed in playing order, because
 * stage, level and frame count carry over.
 */
#include "engine/audio/EnvelopeGenerator.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace eng {
namespace {
// How far the bend goes: e^-5 is under 1%, which is where a real decay stops being heard.
constexpr double kBend = 5.0;
// The exponential stops here, not at 0. Subtracting this and dividing by 1 - kBendFloor stretches
// the curve so that it starts and ends exactly on its two levels.
const double kBendFloor = std::exp(-kBend);

int framesOf(double seconds, double rate) {
    return std::max(0, int(std::lround(seconds * rate)));
}
}  // namespace

EnvelopeGenerator::EnvelopeGenerator(const Envelope& envelope, int gateFrames, double sampleRate)
    : env_(envelope), rate_(sampleRate), gateFrames_(std::max(gateFrames, 0)) {
    // With no gate the release starts from level 0, so the voice is silent throughout.
    enter(gateFrames_ == 0 ? Stage::Release : Stage::Attack);
}

int EnvelopeGenerator::releaseFrames(const Envelope& envelope, double sampleRate) {
    return framesOf(envelope.release, sampleRate);
}

void EnvelopeGenerator::enter(Stage stage) {
    stage_ = stage;
    shape_ = 1.0;
    switch (stage) {
        case Stage::Attack:
            stageFrames_ = framesOf(env_.attack, rate_);
            break;
        case Stage::Decay:
            stageFrames_ = framesOf(env_.decay, rate_);
            from_ = 1.0;
            to_ = env_.sustain;
            break;
        case Stage::Release:
            stageFrames_ = framesOf(env_.release, rate_);
            // Falls from the level reached so far: a gate that closes mid-attack at 0.4 releases
            // from 0.4, without a jump.
            from_ = level_;
            to_ = 0.0;
            break;
        case Stage::Sustain:
            level_ = env_.sustain;
            // INT_MAX marks a stage with no end of its own; `apply` does not count it down.
            stageFrames_ = INT_MAX;
            break;
        case Stage::Done:
            level_ = 0.0;
            stageFrames_ = INT_MAX;
            break;
    }
    stageLeft_ = stageFrames_;
    // Multiplied in once a frame, this brings `shape_` from 1 to e^-5 over the stage: for 100
    // frames it is e^-0.05.
    shapeStep_ = stageFrames_ > 0 ? std::exp(-kBend / stageFrames_) : 0.0;
    // Empty stages are passed through here, so `apply` never divides by a length of zero.
    if (stageFrames_ == 0) {
        if (stage == Stage::Attack) level_ = 1.0;
        if (stage == Stage::Decay) level_ = env_.sustain;
        enter(stage == Stage::Attack  ? Stage::Decay
              : stage == Stage::Decay ? Stage::Sustain
                                      : Stage::Done);
    }
}

void EnvelopeGenerator::apply(float* samples, int n) {
    while (n > 0) {
        bool held = stage_ != Stage::Release && stage_ != Stage::Done;
        // The run below is cut at the gate, so `frame_` meets it exactly and an equality test is
        // enough.
        if (held && frame_ == gateFrames_) {
            enter(Stage::Release);
            continue;
        }
        int run = std::min(n, stageLeft_);
        if (held) run = std::min(run, gateFrames_ - frame_);
        switch (stage_) {
            case Stage::Attack: {
                double step = 1.0 / stageFrames_;
                // Resumes from the frames already done. An attack of 4 frames gives 0.25, 0.5,
                // 0.75, 1.
                double level = double(stageFrames_ - stageLeft_) * step;
                for (int i = 0; i < run; ++i) {
                    level += step;
                    samples[i] *= float(level);
                }
                level_ = level;
                break;
            }
            case Stage::Decay:
            case Stage::Release: {
                double shape = shape_, span = (from_ - to_) / (1.0 - kBendFloor);
                double level = level_;
                for (int i = 0; i < run; ++i) {
                    shape *= shapeStep_;
                    level = to_ + span * (shape - kBendFloor);
                    samples[i] *= float(level);
                }
                shape_ = shape;
                level_ = level;
                break;
            }
            case Stage::Sustain: {
                float level = float(level_);
                for (int i = 0; i < run; ++i) samples[i] *= level;
                break;
            }
            case Stage::Done:
                std::fill(samples, samples + run, 0.0f);
                break;
        }
        samples += run;
        n -= run;
        frame_ += run;
        if (stageLeft_ != INT_MAX) stageLeft_ -= run;
        if (stageLeft_ == 0) {
            if (stage_ == Stage::Attack) {
                level_ = 1.0;
                enter(Stage::Decay);
            } else if (stage_ == Stage::Decay) {
                enter(Stage::Sustain);
            } else {
                enter(Stage::Done);
            }
        }
    }
}

}  // namespace eng
