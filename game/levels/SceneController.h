#pragma once
#include "engine/core/Behaviour.h"

// What every level screen's controller does: start play when the screen starts, then answer
// each new touch with the touch burst while playing. The six controllers differ only in
// their names and in what GamesScene8 clears.
class SceneController : public eng::Behaviour {
public:
    void onStart() override;
    void onFrame(float dt) override;
};
