#pragma once
#include "engine/core/ClassRegistry.h"

// A figure that each touch turns to a further 45 degrees (absolute, from upright); the fourth
// touch leaves it upside down and wins.
class Object25 : public eng::Behaviour {
public:
    static constexpr float kStep = 45;
    static constexpr int kWinningTouch = 4;

    static void describe(eng::ClassBuilder<Object25>& c);

    int touches() const { return inStatus; }

    void onStart() override;
    void onTouchDown(const eng::Touch& t) override;

private:
    int inStatus = 0;
};
