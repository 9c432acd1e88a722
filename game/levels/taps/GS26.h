#pragma once
#include "engine/core/ClassRegistry.h"
#include "engine/core/Ref.h"

// One of the objects to touch in the order of their ids. Each right touch tints the object and
// moves both eyes a small step in this object's direction, so the eyes show where to go next;
// a wrong one reopens the level. The twelfth right touch wins. The place reached lives in
// inButton and inCount of ControlGames, cleared when the screen starts.
class GS26 : public eng::Behaviour {
public:
    static constexpr int kTouchesToWin = 12;
    static constexpr float kEyeStep = 0.1f;
    static constexpr int LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3;

    int inID = 0;   // the object's place in the order
    int inDir = 0;  // where a right touch moves the eyes: LEFT, RIGHT, UP, DOWN (others: stay)
    eng::Ref<eng::GameObject> mEyeLeft, mEyeRight;

    static void describe(eng::ClassBuilder<GS26>& c);

    void onStart() override;
    void onTouchDown(const eng::Touch& t) override;

private:
    void moveEyes();
};
