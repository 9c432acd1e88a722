/*
 * Gives the shared SceneController behaviour its own class name, unchanged.
 */
#pragma once
#include "game/levels/controllers/SceneController.h"

class GameScene1 : public SceneController {};
