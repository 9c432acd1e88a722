/*
 * Inherits its start and touch handling from SceneController without changes.
 */
#pragma once
#include "game/levels/controllers/SceneController.h"

class GamesScene3 : public SceneController {};
