#pragma once
#include "engine/core/ClassRegistry.h"

// Removes its object once mSecondsLeft seconds of frame time have passed, whatever the game
// status. Each subclass names the field as its screens know it and gives its own default.
class TimedRemoval : public eng::Behaviour {
public:
    float mSecondsLeft;

    void onFrame(float dt) override;

protected:
    explicit TimedRemoval(float seconds) : mSecondsLeft(seconds) {}
};
