#pragma once
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Ref.h"
#include "game/levels/dials/Object41.h"

// A balance with five weights, each shown on the left or the right pan; a touched weight
// moves to the other pan, the pans hang by the difference of the masses, equal masses win.
class Scene41 : public eng::Behaviour {
public:
    static constexpr int kWeights = 5;
    static constexpr float kPanX = 2.4f, kPanY = -4.4f;
    static constexpr float kDropPerMass = 0.05f;

    std::vector<eng::Ref<Object41>> arrLeft, arrRight;  // entry i: weight i on each side
    eng::Ref<eng::GameObject> btnLeft, btnRight;        // the pans

    static void describe(eng::ClassBuilder<Scene41>& c);

    void mLoadWin();
    // How many times the pans have been weighed.
    int weighings() const { return inWeighings; }

    void onStart() override;
    void onFrame(float dt) override;

private:
    static bool shown(const eng::Ref<Object41>& w);
    int inWeighings = 0;
};
