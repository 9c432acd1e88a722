#pragma once
#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "game/levels/physics/ObjectHand.h"
#include "game/levels/physics/ObjectScrew.h"
#include "tests/playthrough/Playthrough.h"

namespace playthrough {

// Frames until the level is won, at most `seconds`; whether it was.
inline bool waitForTheWin(Playthrough& p, double seconds) {
    for (int f = 0; f < int(seconds / Playthrough::kFrame) &&
                    ControlGames::inStatus != ControlGames::GAMES_WIN;
         ++f)
        p.frames(1);
    return ControlGames::inStatus == ControlGames::GAMES_WIN;
}

// Level 3: POKE! when the patrolling hand comes down to the bottles' middle; the wait is worked
// out from the hand's patrol data and where it is now.
inline bool pokeTheBottles(Playthrough& p) {
    auto* hand = p.puzzle<ObjectHand>("hand");
    eng::GameObject* bottle = p.engine().find("bottle0");
    if (!hand || !bottle) return p.fail("no hand or bottle on the screen");
    const float y = hand->object().worldPosition().y,
                target = std::max(hand->yMin, bottle->worldPosition().y);
    const float lo = hand->yMin, hi = hand->yMax;
    float way = 0;  // distance the hand travels until it is at the target on its way down
    if (hand->state() == ObjectHand::RISING)
        way = (hi - y) + (hi - target);
    else if (y > target)
        way = y - target;
    else
        way = (y - lo) + (hi - lo) + (hi - target);
    p.frames(int(way / hand->mSpeed / Playthrough::kFrame));
    return p.tap("btnPoke") && waitForTheWin(p, 6);
}

// Level 4: every screw of the board out, then the board's fall.
inline bool unscrewTheBoard(Playthrough& p) {
    Playthrough::Taps screws;
    for (eng::GameObject* o : p.engine().objects())
        if (o->alive() && o->get<ObjectScrew>()) screws.push_back(o->name());
    if (screws.empty()) return p.fail("no screws on the screen");
    return p.tapAll(screws) && waitForTheWin(p, 4);
}

inline void addPhysicsLevels(std::map<int, Playthrough::Solve>& to) {
    to[3] = pokeTheBottles;
    to[4] = unscrewTheBoard;
}

}  // namespace playthrough
