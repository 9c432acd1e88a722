#pragma once
#include "game/levels/controllers/SceneController.h"

// The controller of screens whose puzzle counts through inButton (ordered boxes, the toilet):
// an earlier level may have left it at any value.
class GamesScene8 : public SceneController {
public:
    void onStart() override;
};
