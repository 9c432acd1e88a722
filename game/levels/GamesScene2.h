/*
 * Inherits all its behaviour from SceneController and adds only a distinct type.
 */
#pragma once
#include "game/levels/SceneController.h"

class GamesScene2 : public SceneController {};
