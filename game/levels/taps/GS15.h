#pragma once
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Ref.h"

namespace eng {
struct Prefab;
}

// The bomb: each touch shows the next piece of its list, and the touch that shows the last one
// sets it off. While playing, a spark keeps appearing at the piece the next touch will show.
class GS15 : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::GameObject>> arrObj;  // the pieces, hidden at the start
    const eng::Prefab* mFire = nullptr;             // spark template
    const eng::Prefab* mDestroy = nullptr;          // explosion template
    float timeBornFire = 1;                         // seconds between two sparks

    static void describe(eng::ClassBuilder<GS15>& c);

    int shownPieces() const { return inObj; }

    void onStart() override;
    void onFrame(float dt) override;
    void onTouchDown(const eng::Touch& t) override;

private:
    int inObj = 0;
    float timeUpdate = 0;
};
