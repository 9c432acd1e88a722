#pragma once
#include <vector>

#include "engine/core/ClassRegistry.h"

namespace eng {
class Image;
}

// Six lights to turn on in a set order. The next light in the order comes on; any other press,
// a light already on included, puts them all out. The sixth right press wins.
class GS17 : public eng::Behaviour {
public:
    static constexpr int kLights = 6;

    std::vector<int> arrAnswer;                   // light i's place in the order, 0 to 5
    std::vector<eng::Ref<eng::Image>> arrButton;  // the lights' images

    static void describe(eng::ClassBuilder<GS17>& c);

    void btnButton(int inB);
    int litInOrder() const { return inStatus; }

    void onStart() override;

private:
    void putAllOut();
    int inStatus = 0;
};
