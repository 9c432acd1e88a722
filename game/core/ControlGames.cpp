/*
 * Gives the shared run state its start values and restores them in reset().
 */
#include "game/core/ControlGames.h"

int32_t ControlGames::inStatus = ControlGames::GAMES_BEGIN;
int32_t ControlGames::inButton = 0;
int32_t ControlGames::inCount = 0;

void ControlGames::reset() {
    inStatus = GAMES_BEGIN;
    inButton = 0;
    inCount = 0;
}
