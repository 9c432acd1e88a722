#pragma once
#include "engine/core/ClassRegistry.h"

// A background picture that, when created, stretches to fill the visible play field exactly
// (both axes on their own, so the picture's aspect is not kept).
class ObjectBG : public eng::Behaviour {
public:
    static void describe(eng::ClassBuilder<ObjectBG>& c);

    void onCreate() override;
};
