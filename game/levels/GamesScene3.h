/*
 * A separate type for SceneController's behaviour, with no state of its own.
 */
#pragma once
#include "game/levels/SceneController.h"

class GamesScene3 : public SceneController {};
