#pragma once
#include "engine/core/ClassRegistry.h"

// A cover that a touch sends sliding to mNewPos at 6 units a second, uncovering what it hid.
// The slide goes on whatever the game status once begun.
class Object21 : public eng::Behaviour {
public:
    static constexpr float kSpeed = 6;
    // Closer than this counts as arrived, so the piece may rest just short of its place.
    static constexpr float kArrived = 0.1f;

    eng::Vec2 mNewPos;      // where it slides to, at depth 0
    float mSpeed = kSpeed;  // always kSpeed once the screen starts
    bool isMove = false;

    static void describe(eng::ClassBuilder<Object21>& c);

    void onStart() override;
    void onFrame(float dt) override;
    void onTouchDown(const eng::Touch& t) override;
};
