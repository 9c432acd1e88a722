#pragma once
#include "engine/core/ClassRegistry.h"
#include "engine/core/Ref.h"
#include "game/levels/dials/Object48.h"

// A clock whose hands each step one hour mark on by a touch; both at position 9 (9:45) win.
// One touched hand is turned a frame, the hour hand first.
class Scene48 : public eng::Behaviour {
public:
    static constexpr int kPositions = 12;
    static constexpr int kWinning = 9;

    eng::Ref<eng::GameObject> mHour, mMinus;

    static void describe(eng::ClassBuilder<Scene48>& c);

    int hourAt() const { return inHousr; }
    int minuteAt() const { return inMinus; }

    void onStart() override;
    void onFrame(float dt) override;

private:
    // Turns the hand one step on; returns its new position.
    static int step(Object48& hand, int position);

    eng::Ref<Object48> mObj48_hours, mObj48_minus;
    int inHousr = 0;
    int inMinus = 0;
};
