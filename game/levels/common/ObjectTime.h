#pragma once
#include "engine/core/ClassRegistry.h"

// A time bar: while playing, its object's vertical scale shrinks from mScale towards 0 over
// timeExits seconds. It only shows time; running out ends nothing.
class ObjectTime : public eng::Behaviour {
public:
    float timeExits = 0;
    float mScale = 1;

    static void describe(eng::ClassBuilder<ObjectTime>& c);

    float timeLeft() const { return timeUpdate; }

    void onCreate() override;
    void onFrame(float dt) override;

private:
    float timeUpdate = 0;
};
