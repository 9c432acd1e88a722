#pragma once
#include <vector>

#include "engine/core/ClassRegistry.h"

namespace eng {
class Image;
}

// The traffic light: each of three lamps cycles through states 0, 1, 2 on a press, silently;
// the level is won by the press that leaves all three on their answer.
class SG12 : public eng::Behaviour {
public:
    static constexpr int kLights = 3;

    std::vector<eng::Ref<eng::Image>> arrButton;  // lamp i's image shows its state
    std::vector<int> arrAnswer;                   // the state lamp i must show
    std::vector<int> arrValue;  // the state lamp i shows now; starts as the screen says

    static void describe(eng::ClassBuilder<SG12>& c);

    void btnLight(int inL);
    void createStar();
};
