#pragma once
#include <string>

#include "engine/core/ClassRegistry.h"

namespace eng {
class Label;
}

// A countdown label: while playing it shows the seconds left ("12.50s") and loses the level
// when they run out, showing "0.00s".
class ObjectTimeNew : public eng::Behaviour {
public:
    float timeExits = 0;
    eng::Ref<eng::Label> mTextTimes;

    static void describe(eng::ClassBuilder<ObjectTimeNew>& c);
    static std::string format(float seconds);

    void onFrame(float dt) override;
};
