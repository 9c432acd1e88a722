#pragma once
#include "engine/core/ClassRegistry.h"

// One of a row of boxes that must be touched in order: the box whose place is next slides 3
// units to the right, turns white and can no longer be touched. The next place is inButton of
// ControlGames, which the screen's GamesScene8 clears.
class ObjectBox : public eng::Behaviour {
public:
    static constexpr float kSlide = 3;
    static constexpr float kSlideSeconds = 0.5f;

    int inButton = 0;  // the box's place in the order

    static void describe(eng::ClassBuilder<ObjectBox>& c);

    bool sliding() const { return mTimeMove > 0; }

    void onStart() override;
    void onFrame(float dt) override;
    void onTouchDown(const eng::Touch& t) override;

private:
    float mTimeMove = 0;
    float dxMax = 0;
};
