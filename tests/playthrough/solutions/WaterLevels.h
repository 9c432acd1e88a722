#pragma once
#include "engine/core/GameObject.h"
#include "game/levels/common/GamesAnswer.h"
#include "game/levels/water/Object27.h"
#include "game/levels/water/Object28Touch.h"
#include "tests/playthrough/Playthrough.h"

namespace playthrough {

// The object of the screen that carries T, or null.
template <class T>
inline T* onScreen(Playthrough& p) {
    for (eng::GameObject* o : p.engine().objects())
        if (o->alive())
            if (T* t = o->get<T>()) return t;
    return nullptr;
}

// Level 20: the hot tap, then the code the steam brings out on the mirror, read once it shows.
inline bool steamTheMirror(Playthrough& p) {
    auto* tap = onScreen<Object27>(p);
    auto* lock = onScreen<GamesAnswer>(p);
    if (!tap || !lock) return p.fail("no hot tap or no code lock on the screen");
    if (!p.tap(tap->object().name())) return false;
    for (int f = 0; f < 600 && tap->fadeDone() < Object27::kFadeSeconds; ++f) p.frames(1);
    if (tap->fadeDone() < Object27::kFadeSeconds) return p.fail("the answer never showed");
    return p.tapAll(Playthrough::code("arrObjText", lock->arrAnswer));
}

// Level 21: one press of the flush handle, then the six seconds to the win.
inline bool flushTheToilet(Playthrough& p) {
    auto* handle = onScreen<Object28Touch>(p);
    if (!handle) return p.fail("no flush handle on the screen");
    if (!p.tap(handle->object().name())) return false;
    for (int f = 0; f < 480 && ControlGames::inStatus != ControlGames::GAMES_WIN; ++f) p.frames(1);
    return true;
}

inline void addWaterLevels(std::map<int, Playthrough::Solve>& to) {
    to[20] = steamTheMirror;
    to[21] = flushTheToilet;
}

}  // namespace playthrough
