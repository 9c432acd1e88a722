#pragma once
#include "engine/core/ClassRegistry.h"

// What every level screen's controller does: start play when the screen starts, then answer
// each new touch with the touch burst while playing. The six controllers differ only in
// their names and in what GamesScene8 clears.
class SceneController : public eng::Behaviour {
public:
    // The effect templates it makes ready, for the asset check.
    template <class T>
    static void describe(eng::ClassBuilder<T>& c) {
        c.usesPrefab("Prefabs/StarExplosion")
            .usesPrefab("Prefabs/StarExplosionUi")
            .usesPrefab("Prefabs/GameLose")
            .usesPrefab("Prefabs/GameWins");
    }

    void onStart() override;
    void onFrame(float dt) override;
};
