/*
 * Another name for the SceneController behaviour, with nothing added to it.
 */
#pragma once
#include "game/levels/controllers/SceneController.h"

class GamesScene2 : public SceneController {};
