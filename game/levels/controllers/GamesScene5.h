/*
 * A distinct controller type whose behaviour is entirely that of SceneController.
 */
#pragma once
#include "game/levels/controllers/SceneController.h"

class GamesScene5 : public SceneController {};
