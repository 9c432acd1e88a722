#pragma once
#include "engine/core/ClassRegistry.h"

// A piece the player pulls away with the finger: it follows the finger with its origin under it
// and springs back to where the screen put it when let go, until the finger has been taken
// more than kWinDistance from that place, which wins the level.
class Object32 : public eng::Behaviour {
public:
    static void describe(eng::ClassBuilder<Object32>& c);
    static constexpr float kWinDistance = 3.5f;

    eng::Vec3 mPoint;

    void onStart() override;
    void onTouchDown(const eng::Touch& t) override;
    void onTouchDrag(const eng::Touch& t) override;
    void onTouchUp(const eng::Touch& t) override;
};
