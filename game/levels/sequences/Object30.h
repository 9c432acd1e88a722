#pragma once
#include "engine/core/ClassRegistry.h"

namespace eng {
class Image;
}

// The paper whose four corners are touched in the order of its clues. Each corner's button
// passes its place in that order; the paper's own picture shows how many are done, "Lv1/30_0"
// to "Lv1/30_4". Presses count in every game status until all four are done; the win belongs
// to another object of the screen.
class Object30 : public eng::Behaviour {
public:
    static constexpr int kCorners = 4;

    static void describe(eng::ClassBuilder<Object30>& c);

    void btnGames(int mButton);
    int cornersDone() const { return inB; }

    void onStart() override;

private:
    eng::Image* paper() const;
    int inB = 0;
};
