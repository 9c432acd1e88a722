/*
 * Takes everything it does from SceneController and overrides nothing itself.
 */
#pragma once
#include "game/levels/controllers/SceneController.h"

class GamesScene4 : public SceneController {};
