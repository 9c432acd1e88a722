/*
 * Gives SceneController's start and touch handling a type of its own, unchanged.
 */
#pragma once
#include "game/levels/SceneController.h"

class GameScene1 : public SceneController {};
