/*
 * Behaves exactly as SceneController does; only the type is different.
 */
#pragma once
#include "game/levels/SceneController.h"

class GamesScene5 : public SceneController {};
