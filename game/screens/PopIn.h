#pragma once
#include "engine/core/ClassRegistry.h"

// Grows its object from nothing to its size with a little overshoot each time it is shown,
// after `delay` seconds: the beat that makes a panel or a star land.
class PopIn : public eng::Behaviour {
public:
    float delay = 0;
    float seconds = 0.35f;

    static void describe(eng::ClassBuilder<PopIn>& c);

    bool playing() const { return playing_; }

    void onStart() override;
    void onActiveChanged(bool active) override;
    void onFrame(float dt) override;

private:
    void restart();
    void apply();
    eng::Vec3 rest_{1, 1, 1};
    float t_ = 0;
    bool playing_ = false, begun_ = false;
};
