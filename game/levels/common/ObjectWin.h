#pragma once
#include "engine/core/ClassRegistry.h"

// A goal area: the level is won when a body tagged "ball" enters its trigger area while playing.
class ObjectWin : public eng::Behaviour {
public:
    static void describe(eng::ClassBuilder<ObjectWin>& c);

    void createStar();

    void onSensorEnter(eng::GameObject& other) override;
};
