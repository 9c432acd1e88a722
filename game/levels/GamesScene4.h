/*
 * Takes its start and frame handling from SceneController and overrides neither.
 */
#pragma once
#include "game/levels/SceneController.h"

class GamesScene4 : public SceneController {};
